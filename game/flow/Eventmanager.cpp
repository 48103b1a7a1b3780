/*
 * Publishes the level's Eventmanager in awake(), so that components can subscribe to it from their
 * start().
 */
#include "game/flow/Eventmanager.h"

#include "engine/scene/type_builder.h"
#include "game/shared/instance.h"

namespace rb {

Ref<Eventmanager> Eventmanager::_instance = instanceSlot<Eventmanager>("Eventmanager._instance");

void Eventmanager::awake() { _instance = this; }

void Eventmanager::registerType(Registry& r) { TypeBuilder<Eventmanager>(r, "Eventmanager"); }

}  // namespace rb
