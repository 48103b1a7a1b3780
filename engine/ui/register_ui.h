#pragma once
namespace rb {
class Engine;
// Canvas, RectTransform, Image, Text, CanvasGroup, Button and the UI system
// that presses buttons from the input state.
void registerUi(Engine& engine);
}  // namespace rb
