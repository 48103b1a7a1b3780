/*
 * Publishes the level's hub in a static reference on awake and looks up its events by stored name.
 */
#include "game/flow/event_hub.h"

#include "engine/scene/type_builder.h"
#include "game/shared/instance.h"

namespace rb {

Ref<EventHub> EventHub::instance = instanceSlot<EventHub>("Eventmanager._instance");

// Unconditional: the last hub to awake replaces an earlier one.
void EventHub::awake() { instance = this; }

Event* EventHub::named(std::string_view name) {
    // An event added to the class must be listed here too, or its name yields nullptr.
    for (Event* e : {&playerGotGun, &playerDroppedGun, &gameStarted, &gunSpawned, &gameFinished, &playerDied,
                     &playerGotRifle, &playerDroppedRifle, &weaponPicked, &weaponDropped})
        if (e->name() == name) return e;
    return nullptr;
}

void EventHub::registerType(Registry& r) { TypeBuilder<EventHub>(r, "Eventmanager"); }

}  // namespace rb
