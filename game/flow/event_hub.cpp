#include "game/flow/event_hub.h"

#include "engine/scene/type_builder.h"
#include "game/shared/instance.h"

namespace rb {

Ref<EventHub> EventHub::_instance = instanceSlot<EventHub>("Eventmanager._instance");

void EventHub::awake() { _instance = this; }

void EventHub::registerType(Registry& r) { TypeBuilder<EventHub>(r, "Eventmanager"); }

}  // namespace rb
