#pragma once
// Whether the level's fixed geometry stands between two points: the walls,
// floors and pillars (colliders without a body) and what code moves (door
// leaves, moving walls: kinematic bodies). Characters, bullets, loose
// furniture and trigger volumes never block. Melee range, shots and sight
// ask it, so that nothing is hit or seen through a wall or a closed door.
#include "engine/core/math.h"

namespace rb {

class Transform;

bool levelBlocks(vec3 from, vec3 to);
// The same between two characters, at chest height over their pivots (a line
// along the floor would graze it).
bool levelBetween(const Transform& a, const Transform& b);

}  // namespace rb
