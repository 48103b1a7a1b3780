#include "game/presentation/range_cue.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene/type_builder.h"

namespace rb {

// Follows the colour tween of the ring: thickness blends with the green share.
void RangeCue::lateUpdate() {
    SpriteRenderer& ring = require<SpriteRenderer>();
    const float sum = ring.color.r + ring.color.g;
    const float green = sum > 0.f ? ring.color.g / sum : 0.f;
    ring.thickness = idleThickness + (readyThickness - idleThickness) * green;
}

void RangeCue::registerType(Registry& r) {
    TypeBuilder<RangeCue>(r, "RangeCue")
        .field("idleThickness", &RangeCue::idleThickness)
        .field("readyThickness", &RangeCue::readyThickness);
}

}  // namespace rb
