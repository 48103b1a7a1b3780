// The enemies' melee swings and the older bat-range volume.
#include "engine/render/particle_system.h"
#include "engine/scene/type_builder.h"
#include "game/enemies/EnemyV2.h"
#include "game/enemies/Enemyotherattacls.h"
#include "game/enemies/enemybatattack.h"
#include "game/enemies/enemygizmoz.h"
#include "game/player/Player.h"
#include "game/player/closeTrigger.h"

namespace rb {

void Enemyotherattacls::registerType(Registry& r) {
    TypeBuilder<Enemyotherattacls>(r, "Enemyotherattacls")
        .field("AsalPlayer", &Enemyotherattacls::AsalPlayer)
        .field("inrange", &Enemyotherattacls::inrange)
        .field("rotationoffset", &Enemyotherattacls::rotationoffset)
        .field("smoke", &Enemyotherattacls::smoke)
        .field("brokenchair", &Enemyotherattacls::brokenchair)
        .field("brokenLamp", &Enemyotherattacls::brokenLamp)
        .field("BrokenPot", &Enemyotherattacls::BrokenPot)
        .refName("player", &Enemyotherattacls::player)
        .refName("playerscript", &Enemyotherattacls::playerscript)
        .refName("playerGizmosSCript", &Enemyotherattacls::playerGizmosSCript)
        .refName("close", &Enemyotherattacls::close)
        .op("brokchairEnemy", &Enemyotherattacls::brokchairEnemy)
        .op("brokelamp", &Enemyotherattacls::brokelamp)
        .op("brokePlant", &Enemyotherattacls::brokePlant)
        .op("bathiteffect", &Enemyotherattacls::bathiteffect)
        .op("reset", &Enemyotherattacls::reset)
        .op("chairsfx", &Enemyotherattacls::chairsfx);
}

void registerEnemyMeleeTypes(Registry& r) {
    Enemyotherattacls::registerType(r);
    TypeBuilder<enemybatattack>(r, "enemybatattack")
        .field("enemy", &enemybatattack::enemy)
        .field("inrange", &enemybatattack::inrange);
}

}  // namespace rb
