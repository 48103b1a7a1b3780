// The enemies' melee swings and the older bat-range volume.
#include "engine/render/particle_system.h"
#include "engine/scene/type_builder.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_melee.h"
#include "game/enemies/enemy_bat_volume.h"
#include "game/enemies/enemy_melee_range.h"
#include "game/player/player_controller.h"
#include "game/player/closest_enemy_tracker.h"

namespace rb {

// The strings are lookup keys and independent of the C++ names: the class is EnemyMelee, its
// registered type name "Enemyotherattacls". Correcting the spelling of a key would cut off
// whatever still refers to the old one. The op entries matter most here, because the attack
// animations call the impact handlers by name.
void EnemyMelee::registerType(Registry& r) {
    TypeBuilder<EnemyMelee>(r, "Enemyotherattacls")
        .field("AsalPlayer", &EnemyMelee::AsalPlayer)
        .field("inrange", &EnemyMelee::inrange)
        .field("rotationoffset", &EnemyMelee::rotationoffset)
        .field("smoke", &EnemyMelee::smoke)
        .field("brokenchair", &EnemyMelee::brokenchair)
        .field("brokenLamp", &EnemyMelee::brokenLamp)
        .field("BrokenPot", &EnemyMelee::BrokenPot)
        .refName("player", &EnemyMelee::player)
        .refName("playerscript", &EnemyMelee::playerscript)
        .refName("playerGizmosSCript", &EnemyMelee::playerGizmosSCript)
        .refName("close", &EnemyMelee::close)
        .op("brokchairEnemy", &EnemyMelee::brokchairEnemy)
        .op("brokelamp", &EnemyMelee::brokelamp)
        .op("brokePlant", &EnemyMelee::brokePlant)
        .op("bathiteffect", &EnemyMelee::bathiteffect)
        .op("reset", &EnemyMelee::reset)
        .op("chairsfx", &EnemyMelee::chairsfx);
}

// EnemyMelee brings its own description, while EnemyBatVolume is described in place. Its
// registered name differs from the class name, so renaming the class leaves the key as it is.
void registerEnemyMeleeTypes(Registry& r) {
    EnemyMelee::registerType(r);
    TypeBuilder<EnemyBatVolume>(r, "enemybatattack")
        .field("enemy", &EnemyBatVolume::enemy)
        .field("inrange", &EnemyBatVolume::inrange);
}

}  // namespace rb
