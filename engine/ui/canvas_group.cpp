/*
 * Walks from an object up through its parents, combining the enabled groups met: alphas multiply,
 * while a single locked group decides the answer at once.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/scene/type_builder.h"

namespace rb {

float CanvasGroup::effectiveAlpha(const SceneObject& obj) {
    // Clamping comes before multiplying, so 0.5 under a parent's 3 stays 0.5.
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
    // Also reached when no group is found, so ungrouped objects count as interactable.
    return true;
}

void CanvasGroup::registerType(Registry& r) {
    TypeBuilder<CanvasGroup>(r, "CanvasGroup")
        .field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

}  // namespace rb
