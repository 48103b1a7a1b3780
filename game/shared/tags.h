#pragma once
// Tag strings that tell characters and projectiles apart.
#include <string_view>

namespace rb::tags {

inline constexpr std::string_view player = "player";
inline constexpr std::string_view enemy = "enemy";
inline constexpr std::string_view bullet = "bullet";

}  // namespace rb::tags
