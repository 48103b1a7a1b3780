#pragma once
// Registers the component types of the player's folder.
namespace rb {

class Registry;

void registerPlayer(Registry& r);

}  // namespace rb
