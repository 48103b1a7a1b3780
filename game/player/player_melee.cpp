/*
 * Runs the player's melee from target choice to impact. Each frame the current target goes to the
 * range test, and when it passes, a weapon whose record swings starts its attack animation. The
 * blow itself lands later, when an animation event calls batHit or breakFurniture, and these also
 * clear the attacking flag that swing set. The target is shared by all these steps and may change
 * between a swing's start and its impact.
 */
#include "game/player/player_melee.h"

#include "engine/animation/animator.h"
#include "engine/core/math.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/type_builder.h"
#include "game/characters/broken_piece.h"
#include "game/characters/melee_range.h"
#include "game/player/closest_enemy_tracker.h"
#include "game/shared/camera_cues.h"
#include "game/shared/feedback_cues.h"
#include "game/shared/sound_cues.h"
#include "game/weapons/weapon_table.h"

namespace rb {

namespace {
Character& enemyAt(Transform& t) { return requireCharacter(t.object(), Side::Enemy); }

// Lengths of 1e-5 or less give zero instead of a division by almost nothing; (3, 0, 4) has length
// 5 and gives (0.6, 0, 0.8).
vec3 unitOrZero(vec3 d) {
    float len = glm::length(d);
    return len > 1e-5f ? d / len : vec3(0.f);
}
}  // namespace

void PlayerMelee::start() {
    player = getComponent<PlayerController>();
    m_range = getComponent<PlayerMeleeRange>();
    m_tracker = getComponent<ClosestEnemyTracker>();
    // Fills the target at once, since the repeating call first runs 0.3 seconds later. That call
    // goes by name, which must match the operation bound in registerType.
    findClosestEnemy();
    invokeRepeating("finclosestenemy", 0.3f, 0.3f);
}

void PlayerMelee::findClosestEnemy() { closestEnemy = m_tracker->findClosest(); }

void PlayerMelee::update() {
    // The reach tests whoever the melee is after.
    m_range->other = closestEnemy;
    inRange = m_range->check();
    if (!inRange) return;
    // Neither hasweapon nor stunned matters: a stunned player still swings.
    const weapons::WeaponRecord& w = weapons::record(player->held());
    // swing reads the target's position straight away, so it is reached only after the range test
    // has passed.
    if (w.melee.swings) swing(w.id);
}

void PlayerMelee::faceAlong(vec3 d) { player->transform().setRotation(lookRotation(d, kWorldUp)); }

// One swing at a time: the swing's own state keeps it from starting again.
void PlayerMelee::swing(WeaponKind kind) {
    const weapons::WeaponRecord& w = weapons::record(kind);
    PlayerController::State state;
    // The record's attack name serves twice, as the state looked up here and as the animator
    // trigger below. A name that maps to no state starts nothing.
    if (!PlayerController::stateOfTrigger(w.melee.attack, state) || player->state == state) return;
    if (!w.player.swingLog.empty()) debug(w.player.swingLog);
    player->attacking = true;
    // Measured before the target is looked up again below, so both turns face the enemy that
    // passed the range test.
    const vec3 d = closestEnemy->position() - player->transform().position();
    faceAlong(d);
    player->state = state;
    player->animator->setTrigger(w.melee.attack.c_str());
    // Kept for batHit, which runs later from the animation and receives no kind of its own.
    m_swingKind = kind;
    closestEnemy = m_tracker->findClosest();
    faceAlong(d);
}

void PlayerMelee::batHit() {
    player->animator->setTrigger("idle");
    if (Transform* target = closestEnemy.get()) {
        const vec3 along = target->position() - player->transform().position();
        enemyAt(*target).takeMeleeHit(m_swingKind.valid() ? m_swingKind : weapons::named("bat"));
        if (FeedbackCues* feel = FeedbackCues::instance.get()) feel->meleeLanded(along);
    }
    // Cleared even when the target is gone; otherwise the attack state would stay and block the
    // next swing of the same kind.
    player->attacking = false;
    player->state = PlayerController::State::Idle;
}

void PlayerMelee::breakFurniture(WeaponKind kind) {
    m_range->rangeImage->object().setActive(false);
    Transform& self = player->transform();
    // A target destroyed since the swing began: the object still breaks,
    // towards where the player swung, and nobody is hurt.
    Transform* target = closestEnemy.get();
    const vec3 d = target ? target->position() - self.position() : self.forward();
    if (target) target->setRotation(lookRotation(-d, kWorldUp));
    // With the player at the origin and the target at (0, 0, 4), u is (0, 0, 1): the smoke goes 2
    // ahead of the hand point and 1 below it, and the pieces appear at (0, 0, 1).
    const vec3 u = unitOrZero(d);
    // The chair's hand point serves every piece.
    smoke->transform().setPosition(player->chairInHand->transform().position() + 2.f * u + vec3(0.f, -1.f, 0.f));
    smoke->play();
    spawn(*brokenPieceOf(kind, brokenChair, brokenLamp, brokenPot), self.position() + u, self.rotation());
    player->handModel(kind)->setActive(false);
    // Being armed and the weapon held are separate fields, so emptying the hand means changing
    // both.
    player->hasWeapon = false;
    player->attacking = false;
    player->heldWeapon = PlayerController::Weapon::None;
    player->animator->setTrigger("idle");  // playerstate stays: the next frame asks for its own
    if (target) enemyAt(*target).takeMeleeHit(kind);
    SoundCues::instance->play(SoundCue::Smash);
    CameraCues::instance->smashZoom();
    if (target)
        if (FeedbackCues* feel = FeedbackCues::instance.get()) feel->meleeLanded(d);
}

void PlayerMelee::reset() { player->state = PlayerController::State::Idle; }
void PlayerMelee::chairSound() {}

void PlayerMelee::registerType(Registry& r) {
    TypeBuilder<PlayerMelee> b(r, "OtherAttacks");
    b
        .field("inrange", &PlayerMelee::inRange)
        .field("rotationoffset", &PlayerMelee::rotationOffset)
        .field("smoke", &PlayerMelee::smoke)
        .field("brokenchair", &PlayerMelee::brokenChair)
        .field("brokenLamp", &PlayerMelee::brokenLamp)
        .field("BrokenPot", &PlayerMelee::brokenPot)
        .refName("player", &PlayerMelee::player)
        .refName("enemy", &PlayerMelee::closestEnemy)
        .refName("playerGizmosSCript", &PlayerMelee::m_range)
        .refName("close", &PlayerMelee::m_tracker)
        .op("finclosestenemy", &PlayerMelee::findClosestEnemy)
        .op("bathiteffect", &PlayerMelee::batHit)
        .op("reset", &PlayerMelee::reset)
        .op("chairsfx", &PlayerMelee::chairSound);
    // Each smash lands through the animation event its weapon-table record names.
    for (const weapons::WeaponRecord& w : weapons::table()) {
        if (w.player.breakOperation.empty()) continue;
        // Copied so that each operation captures its own kind by value and does not depend on the
        // loop's record.
        const WeaponKind kind = w.id;
        b.op(w.player.breakOperation.c_str(), [kind](PlayerMelee& m) { m.breakFurniture(kind); });
    }
}

}  // namespace rb
