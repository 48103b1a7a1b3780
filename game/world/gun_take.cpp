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

void raise(Event EventHub::*event) {
    if (EventHub* hub = EventHub::_instance.get()) (hub->*event).raise();
}

void playerTakes(SceneObject& self, PlayerController& p, bool rifle) {
    if (!p.hasweapon) {
        raise(rifle ? &EventHub::player_rifle : &EventHub::player_havethe_gun);
        raise(&EventHub::weoponpicked);
        MatchController::_instance->spawngun();
        self.setActive(false);
        // The listeners arm the player synchronously; if nothing did, stop.
        if (!p.hasweapon) return;
    }
    bool fits = p.Weapon == PlayerController::weapon::riffle || (!rifle && p.Weapon == PlayerController::weapon::gun);
    if (!fits) return;  // a bat, furniture, or a pistol at a rifle: the gun stays
    Shooter& s = p.object().require<Shooter>();
    s.bulletscount += 10;
    p.onshoot(s.bulletscount);
    MatchController::_instance->spawngun();
    self.setActive(false);
}

void enemyTakes(SceneObject& self, EnemyController& e, bool rifle) {
    if (!e.hasweapon) {
        if (rifle) e.riffle_picked();
        else e.gunpicked();
        SoundManager::_instance->recoil();
        MatchController::_instance->spawngun();
        self.setActive(false);
        if (!e.hasweapon) return;
    }
    // Armed with anything: the enemy absorbs the gun as bullets.
    MatchController::_instance->spawngun();
    e.object().require<Shooter>().bulletscount += 10;
    self.setActive(false);
}

}  // namespace

void takeGun(Component& pickup, Collider& other, bool rifle) {
    SceneObject& who = other.object();
    if (who.compareTag(tags::player)) playerTakes(pickup.object(), who.require<PlayerController>(), rifle);
    else if (who.compareTag(tags::enemy))
        enemyTakes(pickup.object(), who.require<EnemyController>(), rifle);
}

}  // namespace rb
