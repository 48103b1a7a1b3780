#include "game/player/player_melee.h"

#include "engine/animation/animator.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/type_builder.h"
#include "game/characters/melee_range.h"
#include "game/enemies/enemy_controller.h"
#include "game/player/closest_enemy_tracker.h"
#include "game/presentation/camera_effects.h"
#include "game/presentation/sound_manager.h"

namespace rb {

namespace {
EnemyController& controllerOf(Transform& t) { return t.object().require<EnemyController>(); }

vec3 unitOrZero(vec3 d) {
    float len = glm::length(d);
    return len > 1e-5f ? d / len : vec3(0.f);
}
}  // namespace

void PlayerMelee::start() {
    player = getComponent<PlayerController>();
    m_range = getComponent<PlayerMeleeRange>();
    m_tracker = getComponent<ClosestEnemyTracker>();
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
    switch (player->heldWeapon) {
        case PlayerController::Weapon::Bat: batAttack(); break;
        case PlayerController::Weapon::Chair: chairAttack(); break;
        case PlayerController::Weapon::Lamp: lampAttack(); break;
        case PlayerController::Weapon::PlantPot: plantAttack(); break;
        default: break;
    }
}

void PlayerMelee::batAttack() { swing(PlayerController::State::BatAttack, "wattack", false); }
void PlayerMelee::chairAttack() { swing(PlayerController::State::ChairAttack, "cattack", true); }
void PlayerMelee::lampAttack() { swing(PlayerController::State::LampAttack, "lattack", false); }
void PlayerMelee::plantAttack() { swing(PlayerController::State::PlantAttack, "pattack", false); }

void PlayerMelee::faceAlong(vec3 d) { player->transform().setRotation(lookRotation(d, kWorldUp)); }

void PlayerMelee::swing(PlayerController::State state, const char* trigger, bool chair) {
    if (player->state == state) return;  // one swing at a time
    if (chair) log("playe chair attack called times");
    if (!chair) player->attacking = true;
    const vec3 d = closestEnemy->position() - player->transform().position();
    faceAlong(d);
    if (chair) player->attacking = true;
    player->state = state;
    player->animator->setTrigger(trigger);
    closestEnemy = m_tracker->findClosest();
    faceAlong(d);
}

void PlayerMelee::batHit() {
    player->animator->setTrigger("idle");
    if (Transform* target = closestEnemy.get()) controllerOf(*target).hitByBat();
    player->attacking = false;
    player->state = PlayerController::State::Idle;
}

void PlayerMelee::breakChair() { breakFurniture(brokenChair, player->chairInHand, true); }
void PlayerMelee::breakLamp() { breakFurniture(brokenLamp, player->lampInHand, false); }
// The plant pot lands like a lamp.
void PlayerMelee::breakPlant() { breakFurniture(brokenPot, player->plantInHand, false); }

void PlayerMelee::breakFurniture(const TemplateRef& broken, Ref<SceneObject> inHand, bool chair) {
    m_range->rangeImage->object().setActive(false);
    Transform& self = player->transform();
    // A target destroyed since the swing began: the object still breaks,
    // towards where the player swung, and nobody is hurt.
    Transform* target = closestEnemy.get();
    const vec3 d = target ? target->position() - self.position() : self.forward();
    if (target) target->setRotation(lookRotation(-d, kWorldUp));
    const vec3 u = unitOrZero(d);
    // The chair's hand point serves all three objects.
    smoke->transform().setPosition(player->chairInHand->transform().position() + 2.f * u + vec3(0.f, -1.f, 0.f));
    smoke->play();
    spawn(*broken, self.position() + u, self.rotation());
    inHand->setActive(false);
    player->hasWeapon = false;
    player->attacking = false;
    player->heldWeapon = PlayerController::Weapon::None;
    player->animator->setTrigger("idle");  // playerstate stays: the next frame asks for its own
    if (target) {
        EnemyController& e = controllerOf(*target);
        if (chair) e.hitByChair();
        else e.hitByLamp();
    }
    SoundManager::instance->playSmash();
    CameraEffects::instance->smashZoom();
}

void PlayerMelee::reset() { player->state = PlayerController::State::Idle; }

void PlayerMelee::chairSound() {}

void PlayerMelee::registerType(Registry& r) {
    TypeBuilder<PlayerMelee>(r, "OtherAttacks")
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
        .op("brokchair", &PlayerMelee::breakChair)
        .op("brokelamp", &PlayerMelee::breakLamp)
        .op("brokePlant", &PlayerMelee::breakPlant)
        .op("reset", &PlayerMelee::reset)
        .op("chairsfx", &PlayerMelee::chairSound);
}

}  // namespace rb
