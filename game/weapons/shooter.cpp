#include "game/weapons/shooter.h"

#include "engine/core/math.h"
#include "engine/render/particle_system.h"
#include "engine/runtime/engine.h"
#include "engine/scene/content.h"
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
    if (!rule.soundAfterCount) SoundCues::instance->play(rule.sound);
    --bulletCount;
    holder.showBulletCount(bulletCount);
    switch (rule.barrel) {
        case weapons::Barrel::Pistol: muzzleFlash->play(); break;
        case weapons::Barrel::Rifle: rifleFlash->play(); break;
        case weapons::Barrel::Hand:
            if (SceneObject* m = handMuzzle(holder))
                if (ParticleSystem* flash = m->getComponent<ParticleSystem>()) flash->play();
            break;
    }
    if (rule.soundAfterCount) SoundCues::instance->play(rule.sound);
    shotCountdown = rule.periodFromScene ? m_scenePeriod : rule.period;
}

SceneObject* Shooter::handMuzzle(const Character& holder) const {
    SceneObject* model = holder.handModel(holder.held()).get();
    if (!model) return nullptr;
    SceneObject* muzzle = model->findChild("Muzzle");
    return muzzle ? muzzle : model;
}

// One projectile, or a fan of pellets `spread` degrees and `width` metres apart
// centred on the aim.
void Shooter::spawnShot(const weapons::FireRule& rule) {
    const Template* shot = nullptr;
    vec3 at(0.f);
    quat aim(1, 0, 0, 0);
    switch (rule.barrel) {
        case weapons::Barrel::Pistol:
            shot = &*bulletPrefab, at = bulletPoint->position(), aim = gun->rotation();
            break;
        case weapons::Barrel::Rifle:
            shot = &*launcherPrefab, at = launcherPoint->position(), aim = lookRotation(transform().forward());
            break;
        case weapons::Barrel::Hand: {
            // From the muzzle of what the hand holds, along it (the aim rig turns it).
            const SceneObject* muzzle = handMuzzle(isEnemy ? *enemy : *player);
            if (!muzzle) return;
            at = muzzle->transform().position();
            aim = muzzle->transform().rotation();
            break;
        }
    }
    std::shared_ptr<const Template> own;
    if (!rule.projectile.empty()) {
        own = engine().content().loadTemplate(rule.projectile);
        shot = own.get();
    }
    const vec3 across = aim * vec3(1.f, 0.f, 0.f);
    for (int i = 0; i < rule.pellets; ++i) {
        const float place = float(i) - 0.5f * float(rule.pellets - 1);
        const float offset = place * rule.spread;
        const vec3 from = rule.width == 0.f ? at : at + across * (place * rule.width);
        spawn(*shot, from, offset == 0.f ? aim : angleAxis(offset, kWorldUp) * aim);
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
