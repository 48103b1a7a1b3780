/*
 * Vector helpers in which near-zero input yields zero rather than a division by zero.
 */
#include "game/characters/sight_geometry.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math_types.h"

namespace rb::sight {

float vectorAngle(vec3 a, vec3 b) {
    float s = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (s < 1e-15f) return 0.f;
    // Rounding can push the quotient just past 1, where acos gives NaN.
    return std::acos(std::clamp(glm::dot(a, b) / s, -1.f, 1.f)) * 57.29578f;
}

vec3 horizontalDirection(vec3 p, vec3 q) {
    vec3 d = q - p;
    float len = glm::length(d);
    vec3 u = len > 1e-5f ? d / len : vec3(0.f);
    u.y = 0.f;
    return u;
}

}  // namespace rb::sight
