// Scene types of the alert marks, the cover spots and the two older enemy controllers.
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/type_builder.h"
#include "game/enemies/alert_trigger.h"
#include "game/enemies/cover_seeking_enemy.h"
#include "game/enemies/shoot_and_flee_enemy.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/cover_position.h"
#include "game/enemies/enemy_bat_volume.h"

namespace rb {

// Describes four component types in four separate statements, each a chain on a temporary
// TypeBuilder that ties strings to member pointers. The two halves of an entry are independent:
// renaming a C++ member means changing only the pointer, while the string has to stay equal to the
// name used by whatever looks it up. Members bound with op can be reached by that name, so a
// search for direct C++ calls to fadein or fadeout need not show every use.
void registerLegacyEnemies(Registry& r) {
    TypeBuilder<AlertTrigger>(r, "Alerttrigger")
        .field("alertsprite", &AlertTrigger::alertsprite)
        .field("enemyV", &AlertTrigger::enemyV)
        .field("innercollider", &AlertTrigger::innercollider)
        .op("fadein", &AlertTrigger::fadein)
        .op("fadeout", &AlertTrigger::fadeout);

    // A cover spot exposes two fields and no operations, so this registration offers nothing on it
    // to call by name.
    TypeBuilder<CoverPosition>(r, "coverposition")
        .field("occupied", &CoverPosition::occupied)
        .field("cover", &CoverPosition::cover);

    // The enumField labels carry no numbers, only their place in the list: "idle" is entry 0,
    // "pistol_idle" entry 2 and "cover" entry 6. A label inserted in the middle shifts the ones
    // after it, so change the list and the enum together and add new states at the end. Keys can
    // differ by case alone: "bullettxt" and "Bullettxt" are two separate fields, as are the three
    // references to cover data, "coverpositions", "cover" and "lastcoverposition". Keep the exact
    // capitals when editing an entry.
    TypeBuilder<CoverSeekingEnemy>(r, "E")
        .refName("navMesh", &CoverSeekingEnemy::navMesh)
        .field("hasweapon", &CoverSeekingEnemy::hasweapon)
        .field("canshoot", &CoverSeekingEnemy::canshoot)
        .enumField("playerstate", &CoverSeekingEnemy::playerstate,
                   {"idle", "running", "pistol_idle", "pistolrunning", "batrunning", "bat_attack", "cover"})
        .refName("animator", &CoverSeekingEnemy::animator)
        .field("GUnTimer", &CoverSeekingEnemy::GUnTimer)
        .field("Guninhand", &CoverSeekingEnemy::Guninhand)
        .field("BatinHand", &CoverSeekingEnemy::BatinHand)
        .field("radar", &CoverSeekingEnemy::radar)
        .field("shurikeninhand", &CoverSeekingEnemy::shurikeninhand)
        .refName("GM", &CoverSeekingEnemy::GM)
        .field("reached_on_destination", &CoverSeekingEnemy::reached_on_destination)
        .refName("playerTr", &CoverSeekingEnemy::playerTr)
        .enumField("Weapon", &CoverSeekingEnemy::Weapon, {"gun", "bat", "none"})
        .field("playerbatscript", &CoverSeekingEnemy::playerbatscript)
        .field("bullettxt", &CoverSeekingEnemy::bullettxt)
        .field("positionsParent", &CoverSeekingEnemy::positionsParent)
        .field("gamestartgoToGunTime", &CoverSeekingEnemy::gamestartgoToGunTime)
        .field("trackingplayer", &CoverSeekingEnemy::trackingplayer)
        .field("cantrackplayer", &CoverSeekingEnemy::cantrackplayer)
        .field("trackingtime", &CoverSeekingEnemy::trackingtime)
        .field("allowedtrackingtime", &CoverSeekingEnemy::allowedtrackingtime)
        .field("RunpositionDistance_threshHold", &CoverSeekingEnemy::RunpositionDistance_threshHold)
        .field("interpositionDistance_threshHold", &CoverSeekingEnemy::interpositionDistance_threshHold)
        .field("batradar", &CoverSeekingEnemy::batradar)
        .field("shurikenradar", &CoverSeekingEnemy::shurikenradar)
        .field("coverpositions", &CoverSeekingEnemy::coverpositions)
        .field("cover", &CoverSeekingEnemy::cover)
        .refName("lastcoverposition", &CoverSeekingEnemy::lastcoverposition)
        .field("goingforcover", &CoverSeekingEnemy::goingforcover)
        .field("bull_TMP", &CoverSeekingEnemy::bull_TMP)
        .field("Bullettxt", &CoverSeekingEnemy::Bullettxt)
        .op("trackplayer", &CoverSeekingEnemy::trackplayer)
        .op("getpositions", &CoverSeekingEnemy::getpositions)
        .op("runtcover2", &CoverSeekingEnemy::runtcover2)
        .op("animationcontroller", &CoverSeekingEnemy::animationcontroller)
        .op("runtocover", &CoverSeekingEnemy::runtocover)
        .op("runtocoverwithgun", &CoverSeekingEnemy::runtocoverwithgun)
        .op("gotogun", &CoverSeekingEnemy::gotogun)
        .op("gunpicked", &CoverSeekingEnemy::gunpicked)
        .op("gundropped", &CoverSeekingEnemy::gundropped)
        .op("batpicked", &CoverSeekingEnemy::batpicked)
        .op("gothit", &CoverSeekingEnemy::gothit)
        .op("run", &CoverSeekingEnemy::run)
        .op("idle", &CoverSeekingEnemy::idle)
        .op("pistolrunning", &CoverSeekingEnemy::pistolrunning)
        .op("batrunning", &CoverSeekingEnemy::batrunning)
        .op("pistol_idle", &CoverSeekingEnemy::pistol_idle);

    // Many keys here, such as "canshoot", "Guninhand" and "run", also occur in the
    // CoverSeekingEnemy chain, but each chain binds them to its own class, so an edit to one
    // leaves the other untouched. The label lists are shorter: Weapon has no "none" entry, and
    // playerstate ends with "pistolrunning" at entry 3. Entries 0 to 3 read the same in both state
    // lists, yet each list has to follow the enum of its own class.
    TypeBuilder<ShootAndFleeEnemy>(r, "Enemy")
        .refName("navMesh", &ShootAndFleeEnemy::navMesh)
        .field("Guninhand", &ShootAndFleeEnemy::Guninhand)
        .refName("animator", &ShootAndFleeEnemy::animator)
        .field("withpistol", &ShootAndFleeEnemy::withpistol)
        .enumField("Weapon", &ShootAndFleeEnemy::Weapon, {"gun", "bat"})
        .enumField("playerstate", &ShootAndFleeEnemy::playerstate, {"idle", "running", "pistol_idle", "pistolrunning"})
        .field("radar", &ShootAndFleeEnemy::radar)
        .field("Player", &ShootAndFleeEnemy::Player)
        .field("canshoot", &ShootAndFleeEnemy::canshoot)
        .refName("GM", &ShootAndFleeEnemy::GM)
        .field("GUnTimer", &ShootAndFleeEnemy::GUnTimer)
        .field("place", &ShootAndFleeEnemy::place)
        .op("runAway", &ShootAndFleeEnemy::runAway)
        .op("setdest", &ShootAndFleeEnemy::setdest)
        .op("animationcontroller", &ShootAndFleeEnemy::animationcontroller)
        .op("gundropped", &ShootAndFleeEnemy::gundropped)
        .op("idle", &ShootAndFleeEnemy::idle)
        .op("run", &ShootAndFleeEnemy::run)
        .op("pistol_idle", &ShootAndFleeEnemy::pistol_idle)
        .op("pistolrunning", &ShootAndFleeEnemy::pistolrunning);
}

}  // namespace rb
