#pragma once
// Registers the component types of the characters' folder: what the player
// and the enemies both carry.
namespace rb {

class Registry;

void registerCharacters(Registry& r);

}  // namespace rb
