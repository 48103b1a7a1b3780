#include "game/enemies/enemy_melee.h"

#include "engine/animation/animator.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/type_builder.h"
#include "game/characters/melee_range.h"
#include "game/player/closest_enemy_tracker.h"
#include "game/player/player_controller.h"
#include "game/presentation/sound_manager.h"

namespace rb {

namespace {
// A bat swing whose impact has not come after this long (game seconds) is
// given up, so an enemy whose animation never calls back can swing again.
constexpr float kSwingGiveUp = 2.f;
}  // namespace

void EnemyMelee::start() {
    controller = getComponent<EnemyController>();
    m_meleeRange = getComponent<EnemyMeleeRange>();
    m_player = playerTransform->object().getComponent<PlayerController>();
}

void EnemyMelee::update() {
    inRange = m_meleeRange->check();
    if (!inRange) return;
    switch (controller->heldWeapon) {
        case EnemyController::Weapon::Bat: swingBat(); break;
        case EnemyController::Weapon::Chair: swingChair(); break;
        case EnemyController::Weapon::Lamp: swingLamp(); break;
        case EnemyController::Weapon::PlantPot: swingPlantPot(); break;
        default: break;
    }
}

void EnemyMelee::facePlayer() {
    transform().setRotation(lookRotation(playerTransform->position() - transform().position(), kWorldUp));
}

// Chair and lamp give up `Weapon` at the swing start, which keeps the
// per-frame check from starting them again while `hasweapon` is still true.
void EnemyMelee::swingChair() {
    EnemyController& e = *controller;
    if (e.state == EnemyController::State::ChairAttack) return;
    e.state = EnemyController::State::ChairAttack;
    e.heldWeapon = EnemyController::Weapon::None;
    log("chait attck called times");
    e.attacking = true;
    facePlayer();
    e.animator->setTrigger("cattack");
    facePlayer();
    m_player->stunned = true;
    SoundManager::instance->playSmash();
}

void EnemyMelee::swingLamp() {
    EnemyController& e = *controller;
    if (e.state == EnemyController::State::LampAttack) return;
    e.attacking = true;
    e.heldWeapon = EnemyController::Weapon::None;
    facePlayer();
    e.state = EnemyController::State::LampAttack;
    e.animator->setTrigger("lattack");
    facePlayer();
    m_player->stunned = true;
    SoundManager::instance->playSmash();
}

// The plant pot stays `plantpot` in hand; the state alone keeps it from restarting.
void EnemyMelee::swingPlantPot() {
    EnemyController& e = *controller;
    if (e.state == EnemyController::State::PlantAttack) return;
    e.attacking = true;
    facePlayer();
    e.state = EnemyController::State::PlantAttack;
    e.animator->setTrigger("pattack");
    facePlayer();
    m_player->stunned = true;
    SoundManager::instance->playSmash();
}

// The bat swing neither sets `attacking` nor changes `heldWeapon`, and the
// controller's animation selection moves `state` off `BatAttack` in
// the same frame, so the state guard alone would restart it every frame.
void EnemyMelee::swingBat() {
    EnemyController& e = *controller;
    if (e.state == EnemyController::State::BatAttack || batSwingHeld()) return;
    facePlayer();
    e.state = EnemyController::State::BatAttack;
    e.animator->setTrigger("wattack");
    facePlayer();
    m_player->stunned = true;
    SoundManager::instance->playBatHit();
    m_swinging = true;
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

void EnemyMelee::breakChair() { breakFurniture(brokenChair, controller->chairInHand, true); }
void EnemyMelee::breakLamp() { breakFurniture(brokenLamp, controller->lampInHand, false); }
void EnemyMelee::breakPlantPot() { breakFurniture(brokenPot, controller->plantPotInHand, false); }

void EnemyMelee::breakFurniture(const TemplateRef& broken, Ref<SceneObject> inHand, bool chair) {
    EnemyController& e = *controller;
    m_meleeRange->rangeImage->object().setActive(false);
    // A player who is gone ends the break here, with a logged error.
    const vec3 v = playerTransform->position() - transform().position();
    playerTransform->setRotation(lookRotation(-v, kWorldUp));
    const float len = glm::length(v);
    const vec3 u = len > 1e-5f ? v / len : vec3(0.f);
    // The chair's hand point serves all three objects.
    smoke->transform().setPosition(e.chairInHand->transform().position() + 2.f * u + vec3(0.f, -1.f, 0.f));
    smoke->play();
    spawn(*broken, transform().position() + u, transform().rotation());
    inHand->setActive(false);
    e.hasWeapon = false;
    e.attacking = false;
    if (!chair) e.heldWeapon = EnemyController::Weapon::None;  // the chair swing already did this
    e.animator->setTrigger("idle");
    if (chair) {
        m_player->hitByChair();
    } else {
        m_player->hitByLamp();
        SoundManager::instance->playSmash();
    }
}

void EnemyMelee::landBatHit() {
    m_swinging = false;  // the swing has landed, whatever becomes of the hit
    controller->animator->setTrigger("idle");
    if (playerTransform) m_player->hitByBat();
    controller->state = EnemyController::State::Idle;
}

void EnemyMelee::resetSwing() {
    m_swinging = false;
    controller->state = EnemyController::State::Idle;
}

void EnemyMelee::playChairSound() {}

void EnemyMelee::registerType(Registry& r) {
    TypeBuilder<EnemyMelee>(r, "Enemyotherattacls")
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
        .refName("close", &EnemyMelee::m_closestEnemyTracker)
        .op("brokchairEnemy", &EnemyMelee::breakChair)
        .op("brokelamp", &EnemyMelee::breakLamp)
        .op("brokePlant", &EnemyMelee::breakPlantPot)
        .op("bathiteffect", &EnemyMelee::landBatHit)
        .op("reset", &EnemyMelee::resetSwing)
        .op("chairsfx", &EnemyMelee::playChairSound);
}

}  // namespace rb
