// The player's melee: target selection, the range test and the swings.
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/type_builder.h"
#include "game/player/player_melee.h"
#include "game/player/player_controller.h"
#include "game/player/placeholder_bat_volume.h"
#include "game/player/placeholder_bat_marker.h"
#include "game/player/closest_enemy_tracker.h"
#include "game/player/player_melee_range.h"

namespace rb {

// The strings are the names under which the registry knows the type and its members, and they need
// not match the C++ side: PlayerMelee goes by "OtherAttacks". A member can be renamed freely,
// while a changed string no longer matches data written with the old one, so odd spellings such as
// "finclosestenemy" have to stay.
void PlayerMelee::registerType(Registry& r) {
    TypeBuilder<PlayerMelee>(r, "OtherAttacks")
        .field("inrange", &PlayerMelee::inrange)
        .field("rotationoffset", &PlayerMelee::rotationoffset)
        .field("smoke", &PlayerMelee::smoke)
        .field("brokenchair", &PlayerMelee::brokenchair)
        .field("brokenLamp", &PlayerMelee::brokenLamp)
        .field("BrokenPot", &PlayerMelee::BrokenPot)
        .refName("player", &PlayerMelee::player)
        .refName("enemy", &PlayerMelee::enemy)
        .refName("playerGizmosSCript", &PlayerMelee::playerGizmosSCript)
        .refName("close", &PlayerMelee::close)
        .op("finclosestenemy", &PlayerMelee::finclosestenemy)
        .op("bathiteffect", &PlayerMelee::bathiteffect)
        .op("brokchair", &PlayerMelee::brokchair)
        .op("brokelamp", &PlayerMelee::brokelamp)
        .op("brokePlant", &PlayerMelee::brokePlant)
        .op("reset", &PlayerMelee::reset)
        .op("chairsfx", &PlayerMelee::chairsfx);
}

// LastEnemy goes through refName() and not field(), as the player and enemy references of
// PlayerMelee do.
void ClosestEnemyTracker::registerType(Registry& r) {
    TypeBuilder<ClosestEnemyTracker>(r, "closeTrigger")
        .field("playerScript", &ClosestEnemyTracker::playerScript)
        .refName("LastEnemy", &ClosestEnemyTracker::LastEnemy);
}

// The owner names are listed without values, so their order has to follow the order of the enum:
// "player" first, then "enemy".
void PlayerMeleeRange::registerType(Registry& r) {
    TypeBuilder<PlayerMeleeRange>(r, "playergizmos")
        .field("redcol", &PlayerMeleeRange::redcol)
        .field("greencol", &PlayerMeleeRange::greencol)
        .field("radarimg", &PlayerMeleeRange::radarimg)
        .field("radius", &PlayerMeleeRange::radius)
        .field("maxAngle", &PlayerMeleeRange::maxAngle)
        .enumField("owner", &PlayerMeleeRange::owner, {"player", "enemy"})
        .refName("enemy", &PlayerMeleeRange::enemy)
        .refName("otherAttacks", &PlayerMeleeRange::otherAttacks);
}

// Passes one registry through the melee types. The first three describe themselves in the
// functions above; the two bat types are described in place.
void registerMeleeTypes(Registry& r) {
    PlayerMelee::registerType(r);
    ClosestEnemyTracker::registerType(r);
    PlayerMeleeRange::registerType(r);
    TypeBuilder<PlaceholderBatVolume>(r, "batattack").field("playerscript", &PlaceholderBatVolume::playerscript);
    // No fields are exposed here, so the builder is made for the type's name alone.
    TypeBuilder<PlaceholderBatMarker>(r, "batattack1");
}

}  // namespace rb
