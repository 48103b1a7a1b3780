#include "engine/animation/animator.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/type_builder.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_melee.h"
#include "game/enemies/enemy_sight.h"
#include "game/enemies/enemy_melee_range.h"
#include "game/player/player_controller.h"

namespace rb {

void registerEnemies(Registry& r) {
    TypeBuilder<EnemyController>(r, "EnemyV2")
        .enumField("playerstate", &EnemyController::playerstate,
                   {"running", "idle", "pistolrunning", "batrunning", "pistol_idle", "rrun", "rifle_idle",
                    "chairattack", "Battattack", "LampAttack", "plantAttack", "chairRunning", "chairIdle"})
        .field("hasweapon", &EnemyController::hasweapon)
        .enumField("Weapon", &EnemyController::Weapon,
                   {"gun", "bat", "shuriken", "nothing", "riffle", "chair", "lamp", "plantpot"})
        .field("canshoot", &EnemyController::canshoot)
        .field("attacking", &EnemyController::attacking)
        .field("OtherAttacks", &EnemyController::OtherAttacks)
        .field("runopposite", &EnemyController::runopposite)
        .field("gun", &EnemyController::gun)
        .field("riffle", &EnemyController::riffle)
        .field("radar", &EnemyController::radar)
        .field("Bullettxt", &EnemyController::Bullettxt)
        .field("chairinhand", &EnemyController::chairinhand)
        .field("lampinhand", &EnemyController::lampinhand)
        .field("plantpotinhand", &EnemyController::plantpotinhand)
        .field("bull_TMP", &EnemyController::bull_TMP)
        .refName("animator", &EnemyController::animator)
        .refName("navMesh", &EnemyController::navMesh)
        .refName("PLayerTr", &EnemyController::PLayerTr)
        .refName("gizmoss", &EnemyController::gizmoss)
        .refName("playerscript", &EnemyController::playerscript)
        .op("wait", &EnemyController::wait)
        .op("runOpposite", &EnemyController::runOpposite)
        .op("resettime", &EnemyController::resettime)
        .op("recoverchairhiteffect", &EnemyController::recoverchairhiteffect)
        .op("gunpicked", &EnemyController::gunpicked)
        .op("riffle_picked", &EnemyController::riffle_picked)
        .op("gundropped", &EnemyController::gundropped)
        .op("riffle_dropped", &EnemyController::riffle_dropped)
        .op("hitbychair", &EnemyController::hitbychair)
        .op("hitbylamp", &EnemyController::hitbylamp)
        .op("hitbybat", &EnemyController::hitbybat)
        .op("chairpickup", &EnemyController::chairpickup);

    TypeBuilder<EnemySight>(r, "Gizmoss")
        .field("radius", &EnemySight::radius)
        .field("maxAngle", &EnemySight::maxAngle)
        .field("player", &EnemySight::player);

    TypeBuilder<EnemyMeleeRange>(r, "enemygizmoz")
        .field("redcol", &EnemyMeleeRange::redcol)
        .field("greencol", &EnemyMeleeRange::greencol)
        .field("radarimg", &EnemyMeleeRange::radarimg)
        .field("radius", &EnemyMeleeRange::radius)
        .field("maxAngle", &EnemyMeleeRange::maxAngle)
        .field("player", &EnemyMeleeRange::player);
}

}  // namespace rb
