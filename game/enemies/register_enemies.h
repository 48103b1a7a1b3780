#pragma once
namespace rb {
class Registry;
// Registers the enemy controllers and their sight, melee and alert components.
void registerEnemies(Registry& r);
}  // namespace rb
