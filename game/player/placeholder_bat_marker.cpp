/*
 * Registers the marker as "batattack1", a name with no fields attached.
 */
#include "game/player/placeholder_bat_marker.h"

#include "engine/scene/type_builder.h"

namespace rb {

void PlaceholderBatMarker::registerType(Registry& r) { TypeBuilder<PlaceholderBatMarker>(r, "batattack1"); }

}  // namespace rb
