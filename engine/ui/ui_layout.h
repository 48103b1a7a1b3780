#pragma once
// Layout of the screen-space UI: where each element's rectangle lies on the
// canvas and on screen. Shared by the renderer and pointer presses.
#include <vector>

#include "engine/core/math_types.h"

namespace rb {

class Canvas;
class RectTransform;
class Scene;
class SceneObject;

struct UiRect {
    glm::mat3 toCanvas{1.f};  // element space (canvas units, origin at its pivot) to canvas space
    vec2 min{0}, max{0};      // the rectangle in element space
    float alpha = 1.f;        // canvas-group alpha
    Canvas* canvas = nullptr;
};

// Canvas space: canvas units, origin bottom-left, y up.
// False when `obj` is not under a canvas.
bool uiRectOf(const SceneObject& obj, vec2 screen, UiRect& out);
// Screen pixels (origin top-left) to canvas units of `canvas`.
vec2 screenToCanvas(const Canvas& canvas, vec2 pixel, vec2 screen);
bool uiContains(const UiRect& r, vec2 canvasPoint);

class Button;
class Scene;
// The topmost usable button under a pixel of the screen (higher canvases,
// then later objects, draw on top); nullptr when the point is over none.
Button* buttonAt(Scene& scene, vec2 pixel, vec2 screen);

}  // namespace rb
