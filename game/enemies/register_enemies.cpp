#include "engine/animation/animator.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/type_builder.h"
#include "game/enemies/EnemyV2.h"
#include "game/enemies/Enemyotherattacls.h"
#include "game/enemies/Gizmoss.h"
#include "game/enemies/enemygizmoz.h"
#include "game/player/Player.h"

namespace rb {

void registerEnemies(Registry& r) {
    TypeBuilder<EnemyV2>(r, "EnemyV2")
        .enumField("playerstate", &EnemyV2::playerstate,
                   {"running", "idle", "pistolrunning", "batrunning", "pistol_idle", "rrun", "rifle_idle",
                    "chairattack", "Battattack", "LampAttack", "plantAttack", "chairRunning", "chairIdle"})
        .field("hasweapon", &EnemyV2::hasweapon)
        .enumField("Weapon", &EnemyV2::Weapon,
                   {"gun", "bat", "shuriken", "nothing", "riffle", "chair", "lamp", "plantpot"})
        .field("canshoot", &EnemyV2::canshoot)
        .field("attacking", &EnemyV2::attacking)
        .field("OtherAttacks", &EnemyV2::OtherAttacks)
        .field("runopposite", &EnemyV2::runopposite)
        .field("gun", &EnemyV2::gun)
        .field("riffle", &EnemyV2::riffle)
        .field("radar", &EnemyV2::radar)
        .field("Bullettxt", &EnemyV2::Bullettxt)
        .field("chairinhand", &EnemyV2::chairinhand)
        .field("lampinhand", &EnemyV2::lampinhand)
        .field("plantpotinhand", &EnemyV2::plantpotinhand)
        .field("bull_TMP", &EnemyV2::bull_TMP)
        .refName("animator", &EnemyV2::animator)
        .refName("navMesh", &EnemyV2::navMesh)
        .refName("PLayerTr", &EnemyV2::PLayerTr)
        .refName("gizmoss", &EnemyV2::gizmoss)
        .refName("playerscript", &EnemyV2::playerscript)
        .op("wait", &EnemyV2::wait)
        .op("runOpposite", &EnemyV2::runOpposite)
        .op("resettime", &EnemyV2::resettime)
        .op("recoverchairhiteffect", &EnemyV2::recoverchairhiteffect)
        .op("gunpicked", &EnemyV2::gunpicked)
        .op("riffle_picked", &EnemyV2::riffle_picked)
        .op("gundropped", &EnemyV2::gundropped)
        .op("riffle_dropped", &EnemyV2::riffle_dropped)
        .op("hitbychair", &EnemyV2::hitbychair)
        .op("hitbylamp", &EnemyV2::hitbylamp)
        .op("hitbybat", &EnemyV2::hitbybat)
        .op("chairpickup", &EnemyV2::chairpickup);

    TypeBuilder<Gizmoss>(r, "Gizmoss")
        .field("radius", &Gizmoss::radius)
        .field("maxAngle", &Gizmoss::maxAngle)
        .field("player", &Gizmoss::player);

    TypeBuilder<enemygizmoz>(r, "enemygizmoz")
        .field("redcol", &enemygizmoz::redcol)
        .field("greencol", &enemygizmoz::greencol)
        .field("radarimg", &enemygizmoz::radarimg)
        .field("radius", &enemygizmoz::radius)
        .field("maxAngle", &enemygizmoz::maxAngle)
        .field("player", &enemygizmoz::player);
}

}  // namespace rb
