#include "game/enemies/enemy_bat_volume.h"

#include "engine/physics/collider.h"
#include "game/shared/tags.h"

namespace rb {

void EnemyBatVolume::onTriggerEnter(Collider& other) {
    if (other.object().compareTag(tags::player)) inrange = true;
}

void EnemyBatVolume::onTriggerExit(Collider& other) {
    if (other.object().compareTag(tags::player)) inrange = false;
}

}  // namespace rb
