// Scene types of the alert marks, the cover spots and the two older enemy controllers.
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/type_builder.h"
#include "game/enemies/Alerttrigger.h"
#include "game/enemies/E.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyV2.h"
#include "game/enemies/coverposition.h"
#include "game/enemies/enemybatattack.h"

namespace rb {

void registerLegacyEnemies(Registry& r) {
    TypeBuilder<Alerttrigger>(r, "Alerttrigger")
        .field("alertsprite", &Alerttrigger::alertsprite)
        .field("enemyV", &Alerttrigger::enemyV)
        .field("innercollider", &Alerttrigger::innercollider)
        .op("fadein", &Alerttrigger::fadein)
        .op("fadeout", &Alerttrigger::fadeout);

    TypeBuilder<coverposition>(r, "coverposition")
        .field("occupied", &coverposition::occupied)
        .field("cover", &coverposition::cover);

    TypeBuilder<E>(r, "E")
        .refName("navMesh", &E::navMesh)
        .field("hasweapon", &E::hasweapon)
        .field("canshoot", &E::canshoot)
        .enumField("playerstate", &E::playerstate,
                   {"idle", "running", "pistol_idle", "pistolrunning", "batrunning", "bat_attack", "cover"})
        .refName("animator", &E::animator)
        .field("GUnTimer", &E::GUnTimer)
        .field("Guninhand", &E::Guninhand)
        .field("BatinHand", &E::BatinHand)
        .field("radar", &E::radar)
        .field("shurikeninhand", &E::shurikeninhand)
        .refName("GM", &E::GM)
        .field("reached_on_destination", &E::reached_on_destination)
        .refName("playerTr", &E::playerTr)
        .enumField("Weapon", &E::Weapon, {"gun", "bat", "none"})
        .field("playerbatscript", &E::playerbatscript)
        .field("bullettxt", &E::bullettxt)
        .field("positionsParent", &E::positionsParent)
        .field("gamestartgoToGunTime", &E::gamestartgoToGunTime)
        .field("trackingplayer", &E::trackingplayer)
        .field("cantrackplayer", &E::cantrackplayer)
        .field("trackingtime", &E::trackingtime)
        .field("allowedtrackingtime", &E::allowedtrackingtime)
        .field("RunpositionDistance_threshHold", &E::RunpositionDistance_threshHold)
        .field("interpositionDistance_threshHold", &E::interpositionDistance_threshHold)
        .field("batradar", &E::batradar)
        .field("shurikenradar", &E::shurikenradar)
        .field("coverpositions", &E::coverpositions)
        .field("cover", &E::cover)
        .refName("lastcoverposition", &E::lastcoverposition)
        .field("goingforcover", &E::goingforcover)
        .field("bull_TMP", &E::bull_TMP)
        .field("Bullettxt", &E::Bullettxt)
        .op("trackplayer", &E::trackplayer)
        .op("getpositions", &E::getpositions)
        .op("runtcover2", &E::runtcover2)
        .op("animationcontroller", &E::animationcontroller)
        .op("runtocover", &E::runtocover)
        .op("runtocoverwithgun", &E::runtocoverwithgun)
        .op("gotogun", &E::gotogun)
        .op("gunpicked", &E::gunpicked)
        .op("gundropped", &E::gundropped)
        .op("batpicked", &E::batpicked)
        .op("gothit", &E::gothit)
        .op("run", &E::run)
        .op("idle", &E::idle)
        .op("pistolrunning", &E::pistolrunning)
        .op("batrunning", &E::batrunning)
        .op("pistol_idle", &E::pistol_idle);

    TypeBuilder<Enemy>(r, "Enemy")
        .refName("navMesh", &Enemy::navMesh)
        .field("Guninhand", &Enemy::Guninhand)
        .refName("animator", &Enemy::animator)
        .field("withpistol", &Enemy::withpistol)
        .enumField("Weapon", &Enemy::Weapon, {"gun", "bat"})
        .enumField("playerstate", &Enemy::playerstate, {"idle", "running", "pistol_idle", "pistolrunning"})
        .field("radar", &Enemy::radar)
        .field("Player", &Enemy::Player)
        .field("canshoot", &Enemy::canshoot)
        .refName("GM", &Enemy::GM)
        .field("GUnTimer", &Enemy::GUnTimer)
        .field("place", &Enemy::place)
        .op("runAway", &Enemy::runAway)
        .op("setdest", &Enemy::setdest)
        .op("animationcontroller", &Enemy::animationcontroller)
        .op("gundropped", &Enemy::gundropped)
        .op("idle", &Enemy::idle)
        .op("run", &Enemy::run)
        .op("pistol_idle", &Enemy::pistol_idle)
        .op("pistolrunning", &Enemy::pistolrunning);
}

}  // namespace rb
