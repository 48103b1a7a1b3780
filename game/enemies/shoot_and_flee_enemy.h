#pragma once
// The oldest enemy controller: with a pistol it closes in on the player when
// he is far and keeps backing off to a flee point once a second; without one
// it only flees. Runs every physics step.
#include <cstdint>

#include "engine/runtime/behaviour.h"

namespace rb {

class NavMeshAgent;
class Animator;
class MatchController;
class PlayerController;
class Registry;

class ShootAndFleeEnemy : public Component {
public:
    enum class State : int32_t { idle = 0, running = 1, pistol_idle = 2, pistolrunning = 3 };
    enum class weapon : int32_t { gun = 0, bat = 1 };

    Ref<NavMeshAgent> navMesh;  // own object, taken at set-up
    Ref<SceneObject> Guninhand;
    Ref<Animator> animator;  // own object, taken at set-up
    bool withpistol = false;
    weapon Weapon = weapon::gun;
    State playerstate = State::idle;
    Ref<SceneObject> radar;
    Ref<Transform> Player;  // the player's transform, taken at set-up
    bool canshoot = false;

private:
    Ref<Transform> Gun;
    Ref<MatchController> GM;
    Ref<rb::PlayerController> playersscript;

public:
    Ref<SceneObject> GUnTimer;
    Ref<Transform> place;

private:
    bool runawaycalled = false;

public:
    void start() override;
    void fixedUpdate() override;

    void trackplayer(float distance);
    void runAway();
    void setdest();
    void animationcontroller();
    void gundropped();

    void idle();
    void run();
    void pistol_idle();
    void pistolrunning();

    static constexpr float kApproachBeyond = 8.f;
    static constexpr float kStopAt = 4.f;
    static constexpr float kFleeDistance = 10.f;
    static constexpr float kFleePeriod = 1.f;

private:
    friend void registerLegacyEnemies(Registry& r);
    void setState(State s, const char* trigger);
};

}  // namespace rb
