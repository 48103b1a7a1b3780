/*
 * Turns the pickup about its own up axis and passes an entering player or enemy to the Pickup on
 * the same object.
 */
#include "game/weapons/pickup_trigger.h"

#include "engine/physics/collider.h"
#include "engine/scene/type_builder.h"
#include "game/shared/pickup.h"
#include "game/shared/tags.h"

namespace rb {

void PickupTrigger::fixedUpdate() {
    // One degree per physics step: the spin rate follows the physics rate.
    if (!standStill) transform().rotateAround(transform().position(), transform().up(), 1.f);
}

void PickupTrigger::onTriggerEnter(Collider& other) {
    // Bullets and loose pieces also enter triggers; only these two tags may take it.
    if (!other.object().compareTag(tags::player) && !other.object().compareTag(tags::enemy)) return;
    object().require<Pickup>("Ipickup").pickUp(other);
}

void PickupTrigger::registerType(Registry& r) {
    TypeBuilder<PickupTrigger>(r, "Hover")
        .field("notrotate", &PickupTrigger::standStill)
        .field("occupiedbyenemy", &PickupTrigger::occupiedByEnemy);
}

}  // namespace rb
