#include "game/player/shooter.h"

#include "engine/render/particle_system.h"
#include "engine/scene/type_builder.h"
#include "game/enemies/enemy_controller.h"
#include "game/flow/event_hub.h"
#include "game/player/player_controller.h"
#include "game/presentation/sound_manager.h"

namespace rb {

void Shooter::start() {
    if (!isenemy) {
        player = getComponent<PlayerController>();
    } else {
        enemy = getComponent<EnemyController>();
        player = scene().findObjectOfType<PlayerController>();
    }
    time = shooting_time;
}

void Shooter::update() {
    // The player check is for the player's own shooter only: run on an enemy's
    // it would make that enemy fire whenever the player has a target.
    if (!isenemy) playercheck();
    if (isenemy) enemycheck();
}

void Shooter::playercheck() {
    if (!player || !enemy || !player->hasweapon || !player->canshoot) return;
    // The last bullet never leaves the player's gun: at 1 the weapon goes.
    if (bulletscount >= 2) {
        fire();
        return;
    }
    EventHub* hub = EventHub::_instance.get();
    if (!hub) return;
    if (player->Weapon == PlayerController::weapon::riffle) hub->player_rifledropped.raise();
    else if (player->Weapon == PlayerController::weapon::gun) hub->player_gun_dropped.raise();
}

void Shooter::enemycheck() {
    if (!player || !enemy->hasweapon || !enemy->canshoot) return;
    if (bulletscount >= 1) {
        fire();
        return;
    }
    if (enemy->Weapon == EnemyController::weapon::riffle) enemy->riffle_dropped();
    else if (enemy->Weapon == EnemyController::weapon::gun) enemy->gundropped();
}

void Shooter::fire() {
    bool armed = isenemy ? enemy->hasweapon : player->hasweapon;
    if (!armed) return;
    if (shooting_time > 0.f) {
        shooting_time -= engine().time().deltaTime;
        return;
    }
    bool pistol =
        isenemy ? enemy->Weapon == EnemyController::weapon::gun : player->Weapon == PlayerController::weapon::gun;
    bool rifle =
        isenemy ? enemy->Weapon == EnemyController::weapon::riffle : player->Weapon == PlayerController::weapon::riffle;
    if (pistol) {
        spawn(*Bullet_prefab, instantiation_point->position(), gun->rotation());
        --bulletscount;
        if (isenemy) enemy->onshoot(bulletscount);
        else player->onshoot(bulletscount);
        muzzle->play();
        SoundManager::_instance->gunshot();
        shooting_time = time;
    } else if (rifle) {
        spawn(*launcher_prefab, launcherpoint->position(), lookRotation(transform().forward()));
        SoundManager::_instance->smjshot();
        --bulletscount;
        if (isenemy) {
            enemy->onshoot(bulletscount);
            rflash->play();
        } else {
            rflash->play();
            player->onshoot(bulletscount);
        }
        shooting_time = 0.05f;
    }
}

void Shooter::registerType(Registry& r) {
    TypeBuilder<Shooter>(r, "Shooting")
        .field("instantiation_point", &Shooter::instantiation_point)
        .field("launcherpoint", &Shooter::launcherpoint)
        .field("Bullet_prefab", &Shooter::Bullet_prefab)
        .field("launcher_prefab", &Shooter::launcher_prefab)
        .field("player", &Shooter::player)
        .field("enemy", &Shooter::enemy)
        .field("shooting_time", &Shooter::shooting_time)
        .field("gun", &Shooter::gun)
        .field("muzzle", &Shooter::muzzle)
        .field("rflash", &Shooter::rflash)
        .field("isenemy", &Shooter::isenemy)
        .field("bulletscount", &Shooter::bulletscount);
}

}  // namespace rb
