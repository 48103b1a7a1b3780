#pragma once
namespace rb {
class Registry;
// Registers the level flow's component and data-asset types.
void registerFlow(Registry& r);
}  // namespace rb
