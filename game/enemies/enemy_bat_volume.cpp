/*
 * Keeps one flag up to date from the trigger callbacks: an object tagged as the player sets it on
 * entering and clears it on leaving, while colliders with other tags are ignored.
 */
#include "game/enemies/enemy_bat_volume.h"

#include "engine/physics/collider.h"
#include "engine/scene/type_builder.h"
#include "game/enemies/enemy_body.h"
#include "game/shared/tags.h"

namespace rb {

void EnemyBatVolume::onTriggerEnter(Collider& other) {
    if (other.object().compareTag(tags::player)) playerInside = true;
}

void EnemyBatVolume::onTriggerExit(Collider& other) {
    if (other.object().compareTag(tags::player)) playerInside = false;
}

void EnemyBatVolume::registerType(Registry& r) {
    TypeBuilder<EnemyBatVolume>(r, "enemybatattack")
        .field("enemy", &EnemyBatVolume::enemy)
        .field("inrange", &EnemyBatVolume::playerInside);
}

}  // namespace rb
