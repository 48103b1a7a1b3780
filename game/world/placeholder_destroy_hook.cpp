/*
 * Ties the component to the type name "onDisable", which is a scene name here and not the
 * lifecycle callback.
 */
#include "game/world/placeholder_destroy_hook.h"

#include "engine/scene/type_builder.h"

namespace rb {

void PlaceholderDestroyHook::registerType(Registry& r) { TypeBuilder<PlaceholderDestroyHook>(r, "onDisable"); }

}  // namespace rb
