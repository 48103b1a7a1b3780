/*
 * Runs an enemy that closes in on a distant player while armed and keeps picking points away from
 * him. The fixed step drives it all: it picks the animation, then, while the match is under way,
 * steers, turns the body and makes sure the repeating flee call is scheduled. Gaining or losing
 * the pistol goes through the shared arming code, and losing it also resets the agent and the flee
 * schedule.
 */
#include "game/enemies/shoot_and_flee_enemy.h"

#include <glm/geometric.hpp>

#include "engine/animation/animator.h"
#include "engine/core/math.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/runtime/engine.h"
#include "engine/scene/type_builder.h"
#include "game/characters/animation_state.h"
#include "game/flow/match_controller.h"
#include "game/weapons/shooter.h"
#include "game/weapons/weapon_table.h"

namespace rb {

namespace {
// Compares the squared length, so vectors shorter than about 1e-5 count as zero.
bool isZero(vec3 v) { return glm::dot(v, v) < 1e-10f; }
}  // namespace

// The match controller and its player must exist by now, since both are dereferenced unchecked.
// The player's transform is taken first because the character lookup goes through it.
void ShootAndFleeEnemy::start() {
    navAgent = getComponent<NavMeshAgent>();
    animator = getComponent<Animator>();
    playerTransform = &MatchController::instance->player->transform();
    m_match = MatchController::instance;
    m_player = characterOf(playerTransform->object(), Side::Player);
    // Its pistol holds what a taken one brings.
    if (hasPistol) armPistol(gunInHand.get(), rangeRing.get(), pistolBullets());
}

int ShootAndFleeEnemy::pistolBullets() { return weapons::record(weapons::named("pistol")).fire.bulletsPerPickup; }

// Derived from hasPistol and not from the stored `Weapon` field, so that field has no say in what
// the enemy is taken to hold.
WeaponKind ShootAndFleeEnemy::held() const { return weapons::named(hasPistol ? "pistol" : "fists"); }

Ref<SceneObject> ShootAndFleeEnemy::handModel(WeaponKind kind) const {
    return kind == weapons::named("pistol") ? gunInHand : Ref<SceneObject>();
}

// It holds nothing to swing (canHold), so no pickup asks for one.
SceneObject& ShootAndFleeEnemy::meleeRangeImage() const { throwMissing(typeid(SceneObject).name(), "MeleeRange"); }

// Handed a pistol by a pickup while empty-handed (the pickup adds its bullets).
void ShootAndFleeEnemy::offerGun(WeaponKind) { armPistol(gunInHand.get(), rangeRing.get(), 0); }

void ShootAndFleeEnemy::outOfBullets() {
    disarmPistol(gunInHand.get(), rangeRing.get());
    dropGun();
}

// The animation is updated before the early returns, so it still follows the agent's movement
// before the first push and after the match is over.
void ShootAndFleeEnemy::fixedUpdate() {
    updateAnimation();
    if (m_match->gameOver) return;
    // It stands until the player's first push, as every enemy does.
    if (!MatchController::underWay()) return;
    const vec3 here = transform().position();
    const vec3 desired = navAgent->desiredVelocity();
    // Once the player is gone (killed) there is nobody left to close in on or face.
    const rb::Transform* player = playerTransform.get();
    // By default it faces the way the agent wants to go. An armed enemy with no desired movement
    // faces the player instead; an unarmed one keeps its facing.
    vec3 lookTarget = desired;
    float factor = 10.f;
    if (hasPistol && player) {
        trackPlayer(glm::distance(here, player->position()));
        if (isZero(desired)) lookTarget = player->position() - here;
        // The factor times the step is the share of the turn blended in: with a step of 0.02 s, 10
        // gives 0.2 and 7 gives 0.14, so an armed enemy turns more slowly.
        factor = 7.f;
    }
    // A zero target has no direction: keep the current facing.
    if (!isZero(lookTarget))
        transform().setRotation(
            nlerp(transform().rotation(), lookRotation(lookTarget), engine().time().fixedDeltaTime * factor));
    runAway();
}

// Beyond kApproachBeyond the goal is set to the player on each armed step, which overrides the
// point the flee call last chose; nearer than that, the flee point stands. A stopping distance of
// 0 marks an agent not yet set up for the pistol, so the setup is not repeated until dropGun()
// puts the 0 back.
void ShootAndFleeEnemy::trackPlayer(float distance) {
    if (!hasPistol) return;
    if (distance > kApproachBeyond && playerTransform) navAgent->setDestination(playerTransform->position());
    if (navAgent->stoppingDistance == 0.f) {
        navAgent->stoppingDistance = kStopAt;
        navAgent->angularSpeed = 0.f;
    }
}

// Called on each active step, so the flag keeps a second repeating call from being stacked on the
// first. The call goes by name: "setdest" must match the operation in registerType() and the name
// dropGun() cancels.
void ShootAndFleeEnemy::runAway() {
    if (m_fleeScheduled) return;
    m_fleeScheduled = true;
    invokeRepeating("setdest", 0.f, kFleePeriod);
}

void ShootAndFleeEnemy::setFleeDestination() {
    const rb::Transform* player = playerTransform.get();
    if (!player) return;
    const vec3 here = transform().position();
    const vec3 d = here - player->position();
    const float len = glm::length(d);
    // With the player at the origin, the enemy at (3, 0, 4) and a flee distance of 10, the offset
    // is (6, 0, 8) and the goal (9, 0, 12). When both stand on one spot there is no direction, and
    // the goal is the enemy's own position.
    const vec3 away = len > 1e-5f ? d / len * kFleeDistance : vec3(0.f);
    // A point ten units further from the player; the agent settles on the
    // nearest reachable point when that lies off the mesh.
    navAgent->setDestination(here + away);
}

void ShootAndFleeEnemy::updateAnimation() {
    if (!isZero(navAgent->velocity())) {
        if (hasPistol) pistolRun();
        else run();
    } else if (hasPistol) {
        pistolIdle();
    } else {
        idle();
    }
}

// Undoes what trackPlayer() set, recognised by the exact kStopAt it stored, so an agent that never
// went through that setup keeps its values. The flee call stops only briefly: with the flag
// cleared, the next active fixed step schedules it again.
void ShootAndFleeEnemy::dropGun() {
    if (navAgent->stoppingDistance == kStopAt) {
        navAgent->stoppingDistance = 0.f;
        navAgent->angularSpeed = 0.f;
        navAgent->speed = 4.f;
    }
    cancelInvoke("setdest");
    m_fleeScheduled = false;
}

// The state and its trigger are passed together, and their spellings differ: the trigger is
// "pistolidle" where the stored state name is "pistol_idle".
void ShootAndFleeEnemy::setState(State s, const char* trigger) { requestAnimationState(state, s, animator, trigger); }

void ShootAndFleeEnemy::idle() { setState(State::Idle, "idle"); }
void ShootAndFleeEnemy::run() { setState(State::Running, "running"); }
void ShootAndFleeEnemy::pistolIdle() { setState(State::PistolIdle, "pistolidle"); }
void ShootAndFleeEnemy::pistolRun() { setState(State::PistolRunning, "pistolrun"); }

void ShootAndFleeEnemy::registerType(Registry& r) {
    TypeBuilder<ShootAndFleeEnemy>(r, "Enemy")
        .refName("navMesh", &ShootAndFleeEnemy::navAgent)
        .field("Guninhand", &ShootAndFleeEnemy::gunInHand)
        .refName("animator", &ShootAndFleeEnemy::animator)
        .field("withpistol", &ShootAndFleeEnemy::hasPistol)
        .enumField("Weapon", &ShootAndFleeEnemy::heldWeapon, {"gun", "bat"})
        .enumField("playerstate", &ShootAndFleeEnemy::state, {"idle", "running", "pistol_idle", "pistolrunning"})
        .field("radar", &ShootAndFleeEnemy::rangeRing)
        .field("Player", &ShootAndFleeEnemy::playerTransform)
        .field("canshoot", &ShootAndFleeEnemy::canShoot)
        .refName("GM", &ShootAndFleeEnemy::m_match)
        .field("GUnTimer", &ShootAndFleeEnemy::weaponTimer)
        .field("place", &ShootAndFleeEnemy::place)
        .op("runAway", &ShootAndFleeEnemy::runAway)
        .op("setdest", &ShootAndFleeEnemy::setFleeDestination)
        .op("animationcontroller", &ShootAndFleeEnemy::updateAnimation)
        .op("gundropped", &ShootAndFleeEnemy::dropGun)
        .op("idle", &ShootAndFleeEnemy::idle)
        .op("run", &ShootAndFleeEnemy::run)
        .op("pistol_idle", &ShootAndFleeEnemy::pistolIdle)
        .op("pistolrunning", &ShootAndFleeEnemy::pistolRun);
}

}  // namespace rb
