#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"

namespace rb {

float Canvas::scaleFactor(vec2 screen) const {
    if (scaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0 || referenceResolution.y <= 0 ||
        screen.x <= 0 || screen.y <= 0)
        return 1.f;
    // Blend in log space, so a screen twice as wide and half as tall stays at 1.
    float w = std::log2(screen.x / referenceResolution.x);
    float h = std::log2(screen.y / referenceResolution.y);
    float m = clamp01(matchWidthOrHeight);
    return std::exp2(w + (h - w) * m);
}

float CanvasGroup::effectiveAlpha(const SceneObject& obj) {
    float a = 1.f;
    for (const SceneObject* o = &obj; o; o = o->parent())
        for (CanvasGroup* g : o->getComponents<CanvasGroup>())
            if (g->enabled()) a *= clamp01(g->alpha);
    return a;
}

bool CanvasGroup::interactableAt(const SceneObject& obj) {
    for (const SceneObject* o = &obj; o; o = o->parent())
        for (CanvasGroup* g : o->getComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable) return false;
    return true;
}

}  // namespace rb
