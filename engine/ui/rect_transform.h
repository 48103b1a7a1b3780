#pragma once
// The rectangle of a UI element inside its parent's rectangle. The element's
// pivot sits at the anchor reference point (the pivot's place inside the
// anchor box) plus `anchoredPosition` plus the object's local position x, y;
// the object's local scale and z rotation turn and scale it about the pivot,
// so tweens of the transform move and pulse UI elements as they do objects.
#include "engine/core/component.h"
#include "engine/core/math_types.h"

namespace rb {

class Registry;

class RectTransform : public Component {
public:
    vec2 anchorMin{0.5f, 0.5f};  // fractions of the parent rectangle
    vec2 anchorMax{0.5f, 0.5f};
    vec2 pivot{0.5f, 0.5f};    // fraction of the own rectangle
    vec2 sizeDelta{100, 100};  // size beyond the anchor box, canvas units
    vec2 anchoredPosition{0, 0};

    // Size for a parent rectangle of `parentSize` canvas units.
    vec2 sizeIn(vec2 parentSize) const { return parentSize * (anchorMax - anchorMin) + sizeDelta; }

    static void registerType(Registry& r);
};

}  // namespace rb
