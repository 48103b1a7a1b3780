#pragma once
namespace rb {
class EngineContext;
// Canvas, RectTransform, Image, Text, CanvasGroup, Button and the UI system
// that presses buttons from the input state.
void registerUi(EngineContext& engine);
}  // namespace rb
