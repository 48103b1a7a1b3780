/*
 * Fires the held weapon automatically for a player or an enemy, as isEnemy decides. Each frame
 * update() runs the check for that kind of holder, which either calls fire() or, when the bullets
 * are used up, has the weapon dropped. fire() waits out the countdown, spawns the shot and starts
 * the next wait. start() has to run before the first update(), because it finds the holder and
 * saves the pistol period.
 */
#include "game/player/shooter.h"

#include "engine/render/particle_system.h"
#include "engine/scene/type_builder.h"
#include "game/enemies/enemy_controller.h"
#include "game/flow/event_hub.h"
#include "game/player/player_controller.h"
#include "game/presentation/sound_manager.h"

namespace rb {

void Shooter::start() {
    if (!isEnemy) {
        // The player's own target is not looked up here: checkPlayerFire() stays idle for as long
        // as enemy is empty.
        player = getComponent<PlayerController>();
    } else {
        enemy = getComponent<EnemyController>();
        player = scene().findObjectOfType<PlayerController>();
    }
    // The countdown keeps its scene value, so the first shot waits a full period too.
    m_pistolPeriod = shotCountdown;
}

void Shooter::update() {
    // The player check is for the player's own shooter only: run on an enemy's
    // it would make that enemy fire whenever the player has a target.
    if (!isEnemy) checkPlayerFire();
    if (isEnemy) checkEnemyFire();
}

void Shooter::checkPlayerFire() {
    if (!player || !enemy || !player->hasWeapon || !player->canShoot) return;
    // The last bullet never leaves the player's gun: at 1 the weapon goes.
    if (bulletCount >= 2) {
        // A count of 5 gives four shots, at 5, 4, 3 and 2.
        fire();
        return;
    }
    // The weapon state is not changed here, so the event is raised again each frame until the
    // player's state or the count changes.
    EventHub* hub = EventHub::instance.get();
    if (!hub) return;
    if (player->heldWeapon == PlayerController::Weapon::Rifle) hub->playerDroppedRifle.raise();
    else if (player->heldWeapon == PlayerController::Weapon::Gun) hub->playerDroppedGun.raise();
}

// Unlike the player, an enemy fires its last bullet: a count of 3 gives three shots. The drop is
// then a direct call on the enemy, not an event.
void Shooter::checkEnemyFire() {
    if (!player || !enemy->hasWeapon || !enemy->canShoot) return;
    if (bulletCount >= 1) {
        fire();
        return;
    }
    if (enemy->heldWeapon == EnemyController::Weapon::Rifle) enemy->dropRifle();
    else if (enemy->heldWeapon == EnemyController::Weapon::Gun) enemy->dropGun();
}

void Shooter::fire() {
    bool armed = isEnemy ? enemy->hasWeapon : player->hasWeapon;
    if (!armed) return;
    // Time runs only while fire() is called, so the wait halts when the holder may not shoot. The
    // frame that uses up the wait does not fire yet: 0.05 at 0.016 s a frame goes to 0.034, 0.018,
    // 0.002 and -0.014, and the fifth call shoots.
    if (shotCountdown > 0.f) {
        shotCountdown -= engine().time().deltaTime;
        return;
    }
    bool pistol = isEnemy ? enemy->heldWeapon == EnemyController::Weapon::Gun
                          : player->heldWeapon == PlayerController::Weapon::Gun;
    bool rifle = isEnemy ? enemy->heldWeapon == EnemyController::Weapon::Rifle
                         : player->heldWeapon == PlayerController::Weapon::Rifle;
    if (pistol) {
        spawn(*bulletPrefab, bulletPoint->position(), gun->rotation());
        // Counted down before the display call, which therefore shows the bullets left.
        --bulletCount;
        if (isEnemy) enemy->showBulletCount(bulletCount);
        else player->showBulletCount(bulletCount);
        muzzleFlash->play();
        SoundManager::instance->playGunshot();
        shotCountdown = m_pistolPeriod;
    } else if (rifle) {
        // Rifle projectiles face along the shooter's own forward axis, not along the gun.
        spawn(*launcherPrefab, launcherPoint->position(), lookRotation(transform().forward()));
        SoundManager::instance->playRifleShot();
        --bulletCount;
        if (isEnemy) {
            enemy->showBulletCount(bulletCount);
            rifleFlash->play();
        } else {
            rifleFlash->play();
            player->showBulletCount(bulletCount);
        }
        // The rifle has a fixed interval; the scene's period serves the pistol alone.
        shotCountdown = 0.05f;
    }
}

namespace {
// Template fields are not references: the check of unset ones asks here.
std::string auditBullet(const Shooter& s) {
    // An empty result means the template is set.
    return s.bulletPrefab ? "" : "unset, and a pistol shot has nothing to fire";
}
std::string auditLauncher(const Shooter& s) {
    return s.launcherPrefab ? "" : "unset, and a rifle shot has nothing to fire";
}
}  // namespace

// Keys keep the scene's spelling although the members are named otherwise: "shooting_time" fills
// shotCountdown.
void Shooter::registerType(Registry& r) {
    TypeBuilder<Shooter>(r, "Shooting")
        // Each shot spawns from these; the pistol's and the rifle's alike.
        .needs({"instantiation_point", "launcherpoint", "Bullet_prefab", "launcher_prefab", "gun", "muzzle", "rflash"})
        .audit("Bullet_prefab", &auditBullet)
        .audit("launcher_prefab", &auditLauncher)
        .field("instantiation_point", &Shooter::bulletPoint)
        .field("launcherpoint", &Shooter::launcherPoint)
        .field("Bullet_prefab", &Shooter::bulletPrefab)
        .field("launcher_prefab", &Shooter::launcherPrefab)
        .field("player", &Shooter::player)
        .field("enemy", &Shooter::enemy)
        .field("shooting_time", &Shooter::shotCountdown)
        .field("gun", &Shooter::gun)
        .field("muzzle", &Shooter::muzzleFlash)
        .field("rflash", &Shooter::rifleFlash)
        .field("isenemy", &Shooter::isEnemy)
        .field("bulletscount", &Shooter::bulletCount);
}

}  // namespace rb
