/*
 * Ties the component to the scene name "SphererTirgger", with no fields or operations.
 */
#include "game/world/placeholder_sphere_trigger.h"

#include "engine/scene/type_builder.h"

namespace rb {

void PlaceholderSphereTrigger::registerType(Registry& r) { TypeBuilder<PlaceholderSphereTrigger>(r, "SphererTirgger"); }

}  // namespace rb
