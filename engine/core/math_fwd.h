#pragma once
// The engine's vector, rotation and colour types, declared only: enough for a
// header that names them in declarations, passes them by reference, or keeps
// pointers to them. A file that builds, stores or computes with them includes
// engine/core/math_types.h.
#include <glm/fwd.hpp>

namespace rb {

using vec2 = glm::vec2;
using vec3 = glm::vec3;
using vec4 = glm::vec4;
using quat = glm::quat;
using Color = glm::vec4;  // RGBA, each 0..1

}  // namespace rb
