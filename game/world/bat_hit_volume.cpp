/*
 * Turns a trigger contact into one point of bat damage when the touched object's tag matches the
 * configured opponent.
 */
#include "game/world/bat_hit_volume.h"

#include "engine/physics/collider.h"
#include "engine/scene/type_builder.h"
#include "game/characters/health.h"
#include "game/shared/tags.h"

namespace rb {

void BatHitVolume::onTriggerEnter(Collider& other) {
    SceneObject& who = other.object();
    if (opponent == Opponent::Enemy && who.compareTag(tags::enemy)) {
        // An enemy without Health is passed over, whereas the player's is fetched with require.
        if (Health* h = who.getComponent<Health>()) h->takeDamage(true, 1, HitSource::Bat);
    }
    if (opponent == Opponent::Player && who.compareTag(tags::player)) who.require<Health>().takeDamage(true, 1, HitSource::Bat);
}

void BatHitVolume::registerType(Registry& r) {
    TypeBuilder<BatHitVolume>(r, "battrigger").enumField("opponent", &BatHitVolume::opponent, {"player", "enemy"});
}

}  // namespace rb
