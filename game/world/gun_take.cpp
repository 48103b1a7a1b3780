/*
 * Decides what happens when a player or enemy walks into a pistol or rifle. takeGun sorts by tag;
 * an unarmed character is armed first, and an armed one may turn the gun into ten bullets. The
 * player is armed indirectly through hub events, the enemy by direct calls on its controller. A
 * gun that is taken is deactivated, and the match controller is asked to spawn another.
 */
#include "game/world/gun_take.h"

#include "engine/physics/collider.h"
#include "engine/runtime/behaviour.h"
#include "game/enemies/enemy_controller.h"
#include "game/flow/event_hub.h"
#include "game/flow/match_controller.h"
#include "game/player/player_controller.h"
#include "game/player/shooter.h"
#include "game/presentation/sound_manager.h"
#include "game/shared/tags.h"

namespace rb {

namespace {

// Takes a pointer to an EventHub member so that one null check serves every event raised here.
void raise(Event EventHub::*event) {
    if (EventHub* hub = EventHub::instance.get()) (hub->*event).raise();
}

// After a successful arming control goes on to the bullet part, so a newly armed player gets ten
// bullets as well.
void playerTakes(SceneObject& self, PlayerController& p, bool rifle) {
    if (!p.hasWeapon) {
        raise(rifle ? &EventHub::playerGotRifle : &EventHub::playerGotGun);
        raise(&EventHub::weaponPicked);
        MatchController::instance->spawnGun();
        self.setActive(false);
        // The listeners arm the player synchronously; if nothing did, stop.
        if (!p.hasWeapon) return;
    }
    // A held rifle accepts bullets from either gun, a held pistol only from a pistol. Holding a
    // pistol at a rifle gives false, so that rifle stays where it is.
    bool fits =
        p.heldWeapon == PlayerController::Weapon::Rifle || (!rifle && p.heldWeapon == PlayerController::Weapon::Gun);
    if (!fits) return;  // a bat, furniture, or a pistol at a rifle: the gun stays
    Shooter& s = p.object().require<Shooter>();
    s.bulletCount += 10;
    p.showBulletCount(s.bulletCount);
    MatchController::instance->spawnGun();
    self.setActive(false);
}

// Unlike the player, an armed enemy needs no matching weapon: even one holding a bat gains ten
// bullets and uses up the gun.
void enemyTakes(SceneObject& self, EnemyController& e, bool rifle) {
    if (!e.hasWeapon) {
        if (rifle) e.pickUpRifle();
        else e.pickUpGun();
        SoundManager::instance->playRecoil();
        MatchController::instance->spawnGun();
        self.setActive(false);
        // Still unarmed after the pick-up call means no bullets are added.
        if (!e.hasWeapon) return;
    }
    // Armed with anything: the enemy absorbs the gun as bullets.
    MatchController::instance->spawnGun();
    e.object().require<Shooter>().bulletCount += 10;
    self.setActive(false);
}

}  // namespace

void takeGun(Component& pickup, Collider& other, bool rifle) {
    SceneObject& who = other.object();
    if (who.compareTag(tags::player)) playerTakes(pickup.object(), who.require<PlayerController>(), rifle);
    else if (who.compareTag(tags::enemy)) enemyTakes(pickup.object(), who.require<EnemyController>(), rifle);
}

}  // namespace rb
