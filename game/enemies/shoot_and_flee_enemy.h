#pragma once
// The oldest enemy controller: with a pistol it closes in on the player when
// he is far and keeps backing off to a flee point once a second; without one
// it only flees. Runs every physics step, from the player's first push. As a
// character (game/enemies/older_enemy.h) it is an enemy of the level to
// defeat: its pistol fires through its range ring while the player is in it.
#include <cstdint>

#include "game/enemies/older_enemy.h"

namespace rb {

class NavMeshAgent;
class Animator;
class MatchController;
class Registry;

class ShootAndFleeEnemy : public OlderEnemy {
public:
    enum class State : int32_t { Idle = 0, Running = 1, PistolIdle = 2, PistolRunning = 3 };
    enum class Weapon : int32_t { Gun = 0, Bat = 1 };

    Ref<NavMeshAgent> navAgent;  // own object, taken at set-up
    Ref<SceneObject> gunInHand;
    Ref<Animator> animator;  // own object, taken at set-up
    bool hasPistol = false;
    Weapon heldWeapon = Weapon::Gun;
    State state = State::Idle;
    Ref<SceneObject> rangeRing;
    Ref<Transform> playerTransform;  // the player's transform, taken at set-up
    bool canShoot = false;

private:
    Ref<Transform> m_gun;
    Ref<MatchController> m_match;
    Ref<Character> m_player;

public:
    Ref<SceneObject> weaponTimer;
    Ref<Transform> place;

private:
    bool m_fleeScheduled = false;

public:
    void start() override;
    void fixedUpdate() override;
    static void registerType(Registry& r);

    // Character: the pistol of `withpistol`, the only kind it holds.
    bool armed() const override { return hasPistol; }
    void setArmed(bool value) override { hasPistol = value; }
    WeaponKind held() const override;
    void setHeld(WeaponKind) override { heldWeapon = Weapon::Gun; }
    Ref<SceneObject> handModel(WeaponKind kind) const override;
    SceneObject& meleeRangeImage() const override;
    void offerGun(WeaponKind) override;
    void showBulletCount(int) override {}
    // The pistol is empty: it goes, and the enemy only backs off from then on.
    void outOfBullets() override;

    void trackPlayer(float distance);
    void runAway();
    void setFleeDestination();
    void updateAnimation();
    void dropGun();

    void idle();
    void run();
    void pistolIdle();
    void pistolRun();

    static constexpr float kApproachBeyond = 8.f;
    static constexpr float kStopAt = 4.f;
    static constexpr float kFleeDistance = 10.f;
    static constexpr float kFleePeriod = 1.f;

protected:
    bool& shootFlag() override { return canShoot; }
    Transform* playerAt() const override { return playerTransform.get(); }

private:
    static int pistolBullets();
    void setState(State s, const char* trigger);
};

}  // namespace rb
