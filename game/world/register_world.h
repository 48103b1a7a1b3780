#pragma once
// Registers the component types of the arena: pickups, furniture,
// projectiles, range rings and the small world pieces.
namespace rb {

class Registry;

void registerWorld(Registry& r);

}  // namespace rb
