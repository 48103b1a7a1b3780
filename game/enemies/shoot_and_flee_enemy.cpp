#include "game/enemies/shoot_and_flee_enemy.h"

#include <glm/geometric.hpp>

#include "engine/animation/animator.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/scene/type_builder.h"
#include "game/flow/match_controller.h"
#include "game/player/player_controller.h"

namespace rb {

namespace {
bool isZero(vec3 v) { return glm::dot(v, v) < 1e-10f; }
}  // namespace

void ShootAndFleeEnemy::start() {
    navMesh = getComponent<NavMeshAgent>();
    animator = getComponent<Animator>();
    Player = &MatchController::_instance->player->transform();
    GM = MatchController::_instance;
    playersscript = Player->object().getComponent<rb::PlayerController>();
}

void ShootAndFleeEnemy::fixedUpdate() {
    animationcontroller();
    if (GM->GameOver) return;
    const vec3 here = transform().position();
    const vec3 desired = navMesh->desiredVelocity();
    // Once the player is gone (killed) there is nobody left to close in on or face.
    const rb::Transform* player = Player.get();
    vec3 lookTarget = desired;
    float factor = 10.f;
    if (withpistol && player) {
        trackplayer(glm::distance(here, player->position()));
        if (isZero(desired)) lookTarget = player->position() - here;
        factor = 7.f;
    }
    // A zero target has no direction: keep the current facing.
    if (!isZero(lookTarget))
        transform().setRotation(
            nlerp(transform().rotation(), lookRotation(lookTarget), engine().time().fixedDeltaTime * factor));
    runAway();
}

void ShootAndFleeEnemy::trackplayer(float distance) {
    if (!withpistol) return;
    if (distance > kApproachBeyond && Player) navMesh->setDestination(Player->position());
    if (navMesh->stoppingDistance == 0.f) {
        navMesh->stoppingDistance = kStopAt;
        navMesh->angularSpeed = 0.f;
    }
}

void ShootAndFleeEnemy::runAway() {
    if (runawaycalled) return;
    runawaycalled = true;
    invokeRepeating("setdest", 0.f, kFleePeriod);
}

void ShootAndFleeEnemy::setdest() {
    const rb::Transform* player = Player.get();
    if (!player) return;
    const vec3 here = transform().position();
    const vec3 d = here - player->position();
    const float len = glm::length(d);
    const vec3 away = len > 1e-5f ? d / len * kFleeDistance : vec3(0.f);
    // A point ten units further from the player; the agent settles on the
    // nearest reachable point when that lies off the mesh.
    navMesh->setDestination(here + away);
}

void ShootAndFleeEnemy::animationcontroller() {
    if (!isZero(navMesh->velocity())) {
        if (withpistol) pistolrunning();
        else run();
    } else if (withpistol) {
        pistol_idle();
    } else {
        idle();
    }
}

void ShootAndFleeEnemy::gundropped() {
    if (navMesh->stoppingDistance == kStopAt) {
        navMesh->stoppingDistance = 0.f;
        navMesh->angularSpeed = 0.f;
        navMesh->speed = 4.f;
    }
    cancelInvoke("setdest");
    runawaycalled = false;
}

void ShootAndFleeEnemy::setState(State s, const char* trigger) {
    if (playerstate == s) return;
    animator->setTrigger(trigger);
    playerstate = s;
}

void ShootAndFleeEnemy::idle() { setState(State::idle, "idle"); }
void ShootAndFleeEnemy::run() { setState(State::running, "running"); }
void ShootAndFleeEnemy::pistol_idle() { setState(State::pistol_idle, "pistolidle"); }
void ShootAndFleeEnemy::pistolrunning() { setState(State::pistolrunning, "pistolrun"); }

void ShootAndFleeEnemy::registerType(Registry& r) {
    TypeBuilder<ShootAndFleeEnemy>(r, "Enemy")
        .refName("navMesh", &ShootAndFleeEnemy::navMesh)
        .field("Guninhand", &ShootAndFleeEnemy::Guninhand)
        .refName("animator", &ShootAndFleeEnemy::animator)
        .field("withpistol", &ShootAndFleeEnemy::withpistol)
        .enumField("Weapon", &ShootAndFleeEnemy::Weapon, {"gun", "bat"})
        .enumField("playerstate", &ShootAndFleeEnemy::playerstate, {"idle", "running", "pistol_idle", "pistolrunning"})
        .field("radar", &ShootAndFleeEnemy::radar)
        .field("Player", &ShootAndFleeEnemy::Player)
        .field("canshoot", &ShootAndFleeEnemy::canshoot)
        .refName("GM", &ShootAndFleeEnemy::GM)
        .field("GUnTimer", &ShootAndFleeEnemy::GUnTimer)
        .field("place", &ShootAndFleeEnemy::place)
        .op("runAway", &ShootAndFleeEnemy::runAway)
        .op("setdest", &ShootAndFleeEnemy::setdest)
        .op("animationcontroller", &ShootAndFleeEnemy::animationcontroller)
        .op("gundropped", &ShootAndFleeEnemy::gundropped)
        .op("idle", &ShootAndFleeEnemy::idle)
        .op("run", &ShootAndFleeEnemy::run)
        .op("pistol_idle", &ShootAndFleeEnemy::pistol_idle)
        .op("pistolrunning", &ShootAndFleeEnemy::pistolrunning);
}

}  // namespace rb
