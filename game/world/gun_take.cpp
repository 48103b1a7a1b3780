#include "game/world/gun_take.h"

#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "game/enemies/EnemyV2.h"
#include "game/flow/Eventmanager.h"
#include "game/flow/Gamemanager.h"
#include "game/player/Player.h"
#include "game/player/Shooting.h"
#include "game/presentation/SoundManager.h"
#include "game/shared/need.h"
#include "game/shared/tags.h"

namespace rb {

namespace {

void raise(Event Eventmanager::*event) {
    if (Eventmanager* hub = Eventmanager::_instance.get()) (hub->*event).raise();
}

void playerTakes(SceneObject& self, Player& p, bool rifle) {
    if (!p.hasweapon) {
        raise(rifle ? &Eventmanager::player_rifle : &Eventmanager::player_havethe_gun);
        raise(&Eventmanager::weoponpicked);
        Gamemanager::_instance->spawngun();
        self.setActive(false);
        // The listeners arm the player synchronously; if nothing did, stop.
        if (!p.hasweapon) return;
    }
    bool fits = p.Weapon == Player::weapon::riffle || (!rifle && p.Weapon == Player::weapon::gun);
    if (!fits) return;  // a bat, furniture, or a pistol at a rifle: the gun stays
    Shooting& s = need(p.object().getComponent<Shooting>(), "Shooting");
    s.bulletscount += 10;
    p.onshoot(s.bulletscount);
    Gamemanager::_instance->spawngun();
    self.setActive(false);
}

void enemyTakes(SceneObject& self, EnemyV2& e, bool rifle) {
    if (!e.hasweapon) {
        if (rifle) e.riffle_picked();
        else e.gunpicked();
        SoundManager::_instance->recoil();
        Gamemanager::_instance->spawngun();
        self.setActive(false);
        if (!e.hasweapon) return;
    }
    // Armed with anything: the enemy absorbs the gun as bullets.
    Gamemanager::_instance->spawngun();
    need(e.object().getComponent<Shooting>(), "Shooting").bulletscount += 10;
    self.setActive(false);
}

}  // namespace

void takeGun(Component& pickup, Collider& other, bool rifle) {
    SceneObject& who = other.object();
    if (who.compareTag(tags::player)) playerTakes(pickup.object(), need(who.getComponent<Player>(), "Player"), rifle);
    else if (who.compareTag(tags::enemy))
        enemyTakes(pickup.object(), need(who.getComponent<EnemyV2>(), "EnemyV2"), rifle);
}

}  // namespace rb
