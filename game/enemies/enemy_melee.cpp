#include "game/enemies/enemy_melee.h"

#include "engine/animation/animator.h"
#include "engine/core/math.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/type_builder.h"
#include "game/characters/broken_piece.h"
#include "game/characters/melee_range.h"
#include "game/flow/match_controller.h"
#include "game/shared/sound_cues.h"
#include "game/weapons/weapon_table.h"

namespace rb {

namespace {
// A bat swing whose impact has not come after this long (game seconds) is
// given up, so an enemy whose animation never calls back can swing again.
constexpr float kSwingGiveUp = 2.f;
}  // namespace

void EnemyMelee::start() {
    controller = getComponent<EnemyBody>();
    m_meleeRange = getComponent<EnemyMeleeRange>();
    m_player = characterOf(playerTransform->object(), Side::Player);
}

void EnemyMelee::update() {
    inRange = m_meleeRange->check();
    // The range keeps its last answer once the player is gone; there is
    // nobody left to swing at, and that is the game's state, not a fault of
    // the level's: no swing, and no null reference logged.
    if (!inRange || !playerTransform) return;
    if (!MatchController::underWay()) return;  // nothing hostile before the player's first push
    const weapons::WeaponRecord& w = weapons::record(controller->held());
    if (w.melee.impact == weapons::Impact::Blow) swingBlow(w.id);
    else if (w.melee.impact == weapons::Impact::Smash) swingSmash(w.id);
}

void EnemyMelee::facePlayer() {
    transform().setRotation(lookRotation(playerTransform->position() - transform().position(), kWorldUp));
}

// A smash starts once per swing: its state keeps the per-frame check from
// starting it again, and a kind that drops at the swing (chair, lamp) gives up
// `Weapon` too while `hasweapon` is still true.
void EnemyMelee::swingSmash(WeaponKind kind) {
    const weapons::WeaponRecord& w = weapons::record(kind);
    EnemyBody& e = *controller;
    EnemyBody::State swingState;
    if (!EnemyBody::stateOfTrigger(w.melee.attack, swingState) || e.state == swingState) return;
    e.state = swingState;
    if (w.enemy.dropsAtSwing) e.heldWeapon = EnemyBody::Weapon::None;
    if (!w.enemy.swingLog.empty()) debug(w.enemy.swingLog);
    e.attacking = true;
    facePlayer();
    e.animator->setTrigger(w.melee.attack.c_str());
    facePlayer();
    m_player->stun();
    if (w.enemy.swingHeard) SoundCues::instance->play(w.enemy.swingSound);
}

// The blow neither sets `attacking` nor changes `heldWeapon`, and the body's
// animation selection moves `state` off the swing's in the same frame, so the
// state guard alone would restart it every frame.
void EnemyMelee::swingBlow(WeaponKind kind) {
    const weapons::WeaponRecord& w = weapons::record(kind);
    EnemyBody& e = *controller;
    EnemyBody::State swingState;
    if (!EnemyBody::stateOfTrigger(w.melee.attack, swingState)) return;
    if (e.state == swingState || batSwingHeld()) return;
    facePlayer();
    e.state = swingState;
    e.animator->setTrigger(w.melee.attack.c_str());
    facePlayer();
    m_player->stun();
    if (w.enemy.swingHeard) SoundCues::instance->play(w.enemy.swingSound);
    m_swinging = true;
    m_swingKind = kind;
    m_swingStart = engine().time().time;
}

bool EnemyMelee::batSwingHeld() {
    if (m_swinging) {
        if (engine().time().time - m_swingStart < kSwingGiveUp) return true;
        m_swinging = false;
    }
    // While the animator still holds the last swing, a new trigger would wait
    // behind the controller's own idle or run request and never play.
    const Animator* a = controller->animator.get();
    const AnimState* s = a ? a->state() : nullptr;
    return s && s->hold > 0.f && a->stateTime() < s->hold;
}

void EnemyMelee::breakFurniture(WeaponKind kind) {
    const weapons::WeaponRecord& w = weapons::record(kind);
    EnemyBody& e = *controller;
    m_meleeRange->rangeImage->object().setActive(false);
    // A swing that lands after the player's death hits nobody.
    if (!playerTransform) return;
    const vec3 v = playerTransform->position() - transform().position();
    playerTransform->setRotation(lookRotation(-v, kWorldUp));
    const float len = glm::length(v);
    const vec3 u = len > 1e-5f ? v / len : vec3(0.f);
    // The chair's hand point serves every piece.
    smoke->transform().setPosition(e.chairInHand->transform().position() + 2.f * u + vec3(0.f, -1.f, 0.f));
    smoke->play();
    spawn(*brokenPieceOf(kind, brokenChair, brokenLamp, brokenPot), transform().position() + u, transform().rotation());
    e.handModel(kind)->setActive(false);
    e.hasWeapon = false;
    e.attacking = false;
    e.heldWeapon = EnemyBody::Weapon::None;
    e.animator->setTrigger("idle");
    m_player->takeMeleeHit(kind);
    if (w.enemy.soundAtBreak) SoundCues::instance->play(SoundCue::Smash);
}

void EnemyMelee::landBatHit() {
    m_swinging = false;  // the swing has landed, whatever becomes of the hit
    controller->animator->setTrigger("idle");
    if (playerTransform) m_player->takeMeleeHit(m_swingKind.valid() ? m_swingKind : weapons::named("bat"));
    controller->state = EnemyBody::State::Idle;
}

void EnemyMelee::resetSwing() {
    m_swinging = false;
    controller->state = EnemyBody::State::Idle;
}

void EnemyMelee::playChairSound() {}

void EnemyMelee::registerType(Registry& r) {
    TypeBuilder<EnemyMelee> b(r, "Enemyotherattacls");
    b
        .needs({"AsalPlayer"})
        .field("AsalPlayer", &EnemyMelee::playerTransform)
        .field("inrange", &EnemyMelee::inRange)
        .field("rotationoffset", &EnemyMelee::rotationOffset)
        .field("smoke", &EnemyMelee::smoke)
        .field("brokenchair", &EnemyMelee::brokenChair)
        .field("brokenLamp", &EnemyMelee::brokenLamp)
        .field("BrokenPot", &EnemyMelee::brokenPot)
        .refName("player", &EnemyMelee::controller)
        .refName("playerscript", &EnemyMelee::m_player)
        .refName("playerGizmosSCript", &EnemyMelee::m_meleeRange)
        .op("bathiteffect", &EnemyMelee::landBatHit)
        .op("reset", &EnemyMelee::resetSwing)
        .op("chairsfx", &EnemyMelee::playChairSound);
    // Each smash lands through the animation event its weapon-table record names.
    for (const weapons::WeaponRecord& w : weapons::table()) {
        if (w.enemy.breakOperation.empty()) continue;
        const WeaponKind kind = w.id;
        b.op(w.enemy.breakOperation.c_str(), [kind](EnemyMelee& m) { m.breakFurniture(kind); });
    }
}

}  // namespace rb
