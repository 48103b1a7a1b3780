#pragma once
namespace rb {
class Registry;
// Registers the sound, camera and UI component and data-asset types.
void registerPresentation(Registry& r);
}  // namespace rb
