#pragma once
// The geometry of the cone tests every character makes: the enemies' sight
// and the melee range tests of the player and the enemies.
#include "engine/core/math_fwd.h"

namespace rb::sight {

// Size of the collider buffer each test hands to the overlap query.
constexpr int kBufferSize = 10;
// Angle in degrees between a and b, 0 when either is (nearly) zero, worked out
// in single precision (the engine's vectorAngle works in double precision and
// may differ from it in the last bit).
float vectorAngle(vec3 a, vec3 b);
// Unit direction from p to q with its height zeroed, not renormalised: a target
// above or below counts as straight ahead.
vec3 horizontalDirection(vec3 p, vec3 q);

}  // namespace rb::sight
