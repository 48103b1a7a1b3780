#include "game/weapons/shooter.h"

#include "engine/core/math.h"
#include "engine/render/particle_system.h"
#include "engine/runtime/engine.h"
#include "engine/scene/type_builder.h"
#include "game/shared/line_of_level.h"
#include "game/shared/sound_cues.h"
#include "game/weapons/weapon_table.h"

namespace rb {

void Shooter::start() {
    if (!isEnemy) {
        player = characterOf(object(), Side::Player);
    } else {
        enemy = characterOf(object(), Side::Enemy);
        player = findPlayer(*this);
    }
    m_scenePeriod = shotCountdown;
}

void Shooter::update() {
    // The player check is for the player's own shooter only: run on an enemy's
    // it would make that enemy fire whenever the player has a target.
    if (!isEnemy) checkPlayerFire();
    if (isEnemy) checkEnemyFire();
}

// The last bullet never leaves the player's gun: at 1 the weapon goes.
void Shooter::checkPlayerFire() {
    if (!player || !enemy || !player->armed() || !player->ringAllowsShooting()) return;
    if (!inLineOfFire(*enemy)) return;
    if (bulletCount >= 2) {
        fire();
        return;
    }
    player->outOfBullets();
}

void Shooter::checkEnemyFire() {
    if (!player || !enemy->armed() || !enemy->ringAllowsShooting()) return;
    if (!inLineOfFire(*player)) return;
    if (bulletCount >= 1) {
        fire();
        return;
    }
    enemy->outOfBullets();
}

// The ring's permission reaches through walls; a shot does not (a mend: a
// gun fired into the wall, or from a muzzle past a thin partition into the
// next room). Blocked, the shooter waits as with no target.
bool Shooter::inLineOfFire(const Character& target) const {
    return !levelBetween(transform(), target.transform());
}

void Shooter::fire() {
    Character& holder = isEnemy ? *enemy : *player;
    if (!holder.armed()) return;
    if (shotCountdown > 0.f) {
        shotCountdown -= engine().time().deltaTime;
        return;
    }
    const weapons::FireRule& rule = weapons::record(holder.held()).fire;
    if (!rule.fires) return;
    spawnShot(rule);
    const bool pistolBarrel = rule.barrel == weapons::Barrel::Pistol;
    if (!rule.soundAfterCount) SoundCues::instance->play(rule.sound);
    --bulletCount;
    holder.showBulletCount(bulletCount);
    (pistolBarrel ? muzzleFlash : rifleFlash)->play();
    if (rule.soundAfterCount) SoundCues::instance->play(rule.sound);
    shotCountdown = rule.periodFromScene ? m_scenePeriod : rule.period;
}

// One projectile, or a fan of pellets `spread` degrees apart centred on the aim.
void Shooter::spawnShot(const weapons::FireRule& rule) {
    const bool pistolBarrel = rule.barrel == weapons::Barrel::Pistol;
    const Template& shot = pistolBarrel ? *bulletPrefab : *launcherPrefab;
    const vec3 at = pistolBarrel ? bulletPoint->position() : launcherPoint->position();
    const quat aim = pistolBarrel ? gun->rotation() : lookRotation(transform().forward());
    for (int i = 0; i < rule.pellets; ++i) {
        const float offset = (float(i) - 0.5f * float(rule.pellets - 1)) * rule.spread;
        spawn(shot, at, offset == 0.f ? aim : angleAxis(offset, kWorldUp) * aim);
    }
}

namespace {
// Template fields are not references: the check of unset ones asks here.
std::string auditBullet(const Shooter& s) {
    return s.bulletPrefab ? "" : "unset, and a pistol shot has nothing to fire";
}
std::string auditLauncher(const Shooter& s) {
    return s.launcherPrefab ? "" : "unset, and a rifle shot has nothing to fire";
}
}  // namespace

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
        .fieldOf("player", &Shooter::player, "Player", &rb::isPlayer)
        .fieldOf("enemy", &Shooter::enemy, "EnemyV2", &rb::isEnemy)
        .field("shooting_time", &Shooter::shotCountdown)
        .field("gun", &Shooter::gun)
        .field("muzzle", &Shooter::muzzleFlash)
        .field("rflash", &Shooter::rifleFlash)
        .field("isenemy", &Shooter::isEnemy)
        .field("bulletscount", &Shooter::bulletCount);
}

}  // namespace rb
