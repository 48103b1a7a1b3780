/*
 * Fires the pistol or rifle for the character that carries it, player or enemy as isenemy decides.
 * Each frame one of the two checks asks whether its holder may shoot; fire then counts
 * shooting_time down and, once it has run out, spawns a shot, lowers bulletscount and reports the
 * new count to the holder. A holder without a bullet it may fire drops the weapon.
 */
#include "game/player/Shooting.h"

#include "engine/render/particle_system.h"
#include "game/enemies/EnemyV2.h"
#include "game/flow/Eventmanager.h"
#include "game/player/Player.h"
#include "game/presentation/SoundManager.h"

namespace rb {

void Shooting::start() {
    // On an enemy, the enemy field is the holder itself; on the player it is not set here, and
    // playercheck fires nothing until it is.
    if (!isenemy) {
        player = getComponent<Player>();
    } else {
        enemy = getComponent<EnemyV2>();
        player = scene().findObjectOfType<Player>();
    }
    // The countdown uses up shooting_time, so the pistol's full interval is kept in time.
    time = shooting_time;
}

void Shooting::update() {
    // The player check is for the player's own shooter only: run on an enemy's
    // it would make that enemy fire whenever the player has a target.
    if (!isenemy) playercheck();
    if (isenemy) enemycheck();
}

void Shooting::playercheck() {
    if (!player || !enemy || !player->hasweapon || !player->canshoot) return;
    // The last bullet never leaves the player's gun: at 1 the weapon goes.
    if (bulletscount >= 2) {
        fire();
        return;
    }
    Eventmanager* hub = Eventmanager::_instance.get();
    if (!hub) return;
    // Player answers either event with disarm, which clears hasweapon, so the test at the top
    // keeps it from being raised each frame.
    if (player->Weapon == Player::weapon::riffle) hub->player_rifledropped.raise();
    else if (player->Weapon == Player::weapon::gun) hub->player_gun_dropped.raise();
}

void Shooting::enemycheck() {
    if (!player || !enemy->hasweapon || !enemy->canshoot) return;
    if (bulletscount >= 1) {
        fire();
        return;
    }
    if (enemy->Weapon == EnemyV2::weapon::riffle) enemy->riffle_dropped();
    else if (enemy->Weapon == EnemyV2::weapon::gun) enemy->gundropped();
}

void Shooting::fire() {
    bool armed = isenemy ? enemy->hasweapon : player->hasweapon;
    if (!armed) return;
    if (shooting_time > 0.f) {
        // With 0.25 left and 0.1 s frames this runs three times, and the shot leaves in the fourth
        // frame.
        shooting_time -= engine().time().deltaTime;
        return;
    }
    bool pistol = isenemy ? enemy->Weapon == EnemyV2::weapon::gun : player->Weapon == Player::weapon::gun;
    bool rifle = isenemy ? enemy->Weapon == EnemyV2::weapon::riffle : player->Weapon == Player::weapon::riffle;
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

}  // namespace rb
