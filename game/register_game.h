#pragma once
namespace rb {
class Registry;
// Registers every game component and data-asset type.
void registerGameTypes(Registry& registry);
}  // namespace rb
