#pragma once
// Small arrows at the screen edge that point at enemies out of view: one
// arrow per living enemy the camera does not show (or shows only under the
// top of the HUD), in the match's enemy order; the rest stay hidden.
#include <vector>

#include "engine/runtime/behaviour.h"

namespace rb {

class Registry;
class RectTransform;

class OffscreenMarkers : public Component {
public:
    std::vector<Ref<RectTransform>> arrows;
    float margin = 70.f;     // canvas units between an arrow and the screen edge
    float topInset = 300.f;  // canvas units at the top the HUD covers: an enemy there counts as unseen

    void lateUpdate() override;

    // Where on the canvas (units from its centre) an arrow for a point at
    // `ndc` (normalised device coordinates, y up) goes, and its turn in
    // degrees; false when the point is in view.
    bool place(vec2 ndc, vec2 canvasSize, vec2& at, float& degrees) const;

    static void registerType(Registry& r);
};

}  // namespace rb
