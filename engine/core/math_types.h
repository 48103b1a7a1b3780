#pragma once
// Maths conventions of the engine: y is up, +z is an object's forward and +x
// its right (a left-handed frame, as top-down arena games usually author
// their levels). Rotations are unit quaternions; Euler angles are degrees,
// applied z first, then x, then y.
//
// The types themselves, complete, with GLM's vector and matrix functions. The
// engine's rotation helpers are in engine/core/math.h; GLM's quaternion
// functions (slerp, casts to and from matrices) in <glm/gtc/quaternion.hpp>.
#include <glm/glm.hpp>
#include <glm/ext/quaternion_float.hpp>

#include "engine/core/math_fwd.h"

namespace rb {

inline const vec3 kWorldUp{0, 1, 0};

}  // namespace rb
