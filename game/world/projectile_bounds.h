#pragma once
// Where a projectile that hit nothing gives up. Our arenas are small rooms
// around the origin; a shot that leaves through an opening or falls through
// the floor would otherwise fly for the rest of the level.
#include <cmath>

#include "engine/core/math_types.h"

namespace rb::projectile {

constexpr float kMaxHorizontal = 200.f;  // |x| or |z| beyond this: gone
constexpr float kMinHeight = -10.f;      // below the floor
constexpr float kMaxHeight = 100.f;

inline bool outOfBounds(vec3 p) {
    return std::fabs(p.x) > kMaxHorizontal || std::fabs(p.z) > kMaxHorizontal || p.y < kMinHeight || p.y > kMaxHeight;
}

}  // namespace rb::projectile
