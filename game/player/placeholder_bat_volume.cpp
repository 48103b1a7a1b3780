#include "game/player/placeholder_bat_volume.h"

#include "engine/physics/collider.h"
#include "engine/scene/type_builder.h"
#include "game/player/player_controller.h"
#include "game/shared/tags.h"

namespace rb {

void PlaceholderBatVolume::onTriggerEnter(Collider& other) {
    if (other.object().compareTag(tags::enemy)) {
        // Bat hits land through the swing animation's impact instead.
    }
}

void PlaceholderBatVolume::registerType(Registry& r) {
    TypeBuilder<PlaceholderBatVolume>(r, "batattack").field("playerscript", &PlaceholderBatVolume::player);
}

}  // namespace rb
