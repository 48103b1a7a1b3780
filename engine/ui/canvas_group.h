#pragma once
// Fades and locks a UI subtree as a whole.
#include "engine/core/component.h"

namespace rb {

class Registry;
class SceneObject;

class CanvasGroup : public Component {
public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // Product of the alphas of every group on `obj` and its ancestors.
    static float effectiveAlpha(const SceneObject& obj);
    // False when a group on `obj` or an ancestor is not interactable.
    static bool interactableAt(const SceneObject& obj);

    static void registerType(Registry& r);
};

}  // namespace rb
