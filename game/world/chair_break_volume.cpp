/*
 * Spawns the broken chair at this volume's own pose when an enemy enters; players and other
 * objects are ignored.
 */
#include "game/world/chair_break_volume.h"

#include "engine/physics/collider.h"
#include "engine/scene/type_builder.h"
#include "game/shared/tags.h"

namespace rb {

void ChairBreakVolume::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag(tags::enemy)) return;
    spawn(*brokenChair, transform().position(), transform().rotation());
    // An inactive object gets no further trigger calls, so a second enemy cannot spawn another
    // broken chair.
    object().setActive(false);  // acts once
}

void ChairBreakVolume::registerType(Registry& r) {
    TypeBuilder<ChairBreakVolume>(r, "ChairTrigger").field("brokenchair", &ChairBreakVolume::brokenChair);
}

}  // namespace rb
