#pragma once
// Registers the component types every character carries.
namespace rb {

class Registry;

void registerCharacters(Registry& r);

}  // namespace rb
