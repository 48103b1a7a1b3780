/*
 * Gives the older enemies their common answers to the range ring, to melee hits and to gaining or
 * losing a pistol. The ring sets or clears the kind's own flag through shootFlag(), and aiming and
 * shooting both read it.
 */
#include "game/enemies/older_enemy.h"

#include "engine/runtime/engine.h"
#include "game/characters/health.h"
#include "game/flow/match_controller.h"
#include "game/shared/sound_cues.h"
#include "game/weapons/shooter.h"
#include "game/weapons/weapon_table.h"

namespace rb {

bool OlderEnemy::canHold(WeaponKind kind) const { return kind == weapons::named("pistol"); }

bool OlderEnemy::ringAllowsShooting() const { return shootFlagValue() && MatchController::underWay(); }

void OlderEnemy::opponentEnteredRing(SceneObject&, bool) {
    shootFlag() = true;
    MatchController::instance->attackingEnemy = &transform();
}

// Aiming needs the flag alone, while ringAllowsShooting() also waits for the match to be under
// way, so an enemy can aim before it may fire.
Transform* OlderEnemy::aimedAt() const { return shootFlagValue() ? playerAt() : nullptr; }

void OlderEnemy::takeMeleeHit(WeaponKind by) {
    const weapons::MeleeRule& hit = weapons::record(by).melee;
    switch (hit.reaction) {
        case weapons::Reaction::Light:
        case weapons::Reaction::Heavy: require<Health>().takeDamage(true, hit.damage, HitSource::Smash); break;
        case weapons::Reaction::Blow:
            require<Health>().takeDamage(false, hit.damage, HitSource::Bat);
            SoundCues::instance->play(SoundCue::BatHit);
            break;
        case weapons::Reaction::None: break;
    }
}

// Bullets are added to those the shooter has: 3 left and 5 brought give 8, and 0 leaves the count
// alone. Model and ring may be null.
void OlderEnemy::armPistol(SceneObject* model, SceneObject* ring, int bullets) {
    Shooter& shooter = require<Shooter>();
    shooter.bulletCount += bullets;
    shooter.setEnabled(true);
    if (model) model->setActive(true);
    if (ring) ring->setActive(true);
    setHeld(weapons::named("pistol"));
    setArmed(true);
    showBulletCount(shooter.bulletCount);
}

void OlderEnemy::disarmPistol(SceneObject* model, SceneObject* ring) {
    require<Shooter>().setEnabled(false);
    if (model) model->setActive(false);
    if (ring) ring->setActive(false);
    setArmed(false);
    // The flag is cleared here too, so a later pistol needs a fresh ring entry.
    shootFlag() = false;
}

// The player forgets a target that is gone, as he does when a newer enemy dies.
void OlderEnemy::onDestroy() {
    Transform* player = playerAt();
    if (!player) return;
    if (Character* p = characterOf(player->object(), Side::Player)) p->opponentGone(transform());
}

}  // namespace rb
