#pragma once
// The older cover-seeking enemy: tracks the player only when he is close and
// only for a limited time, runs for a gun or a free cover spot when the
// player arms himself, and dances when he dies. It moves and arms by its own
// rules; as a character (game/enemies/older_enemy.h) it is an enemy of the
// level to defeat like the others.
#include <cstdint>
#include <vector>

#include "game/enemies/older_enemy.h"

namespace rb {

class NavMeshAgent;
class Animator;
class MatchController;
class EnemyBatVolume;
class CoverPosition;
class TextMesh;
class Registry;

class CoverSeekingEnemy : public OlderEnemy {
public:
    enum class State : int32_t {
        Idle = 0,
        Running = 1,
        PistolIdle = 2,
        PistolRunning = 3,
        BatRunning = 4,
        BatAttack = 5,
        Cover = 6,
    };
    enum class Weapon : int32_t { Gun = 0, Bat = 1, None = 2 };

    Ref<NavMeshAgent> navAgent;  // own object, taken at set-up
    bool hasWeapon = false;
    bool canShoot = false;
    State state = State::Idle;
    Ref<Animator> animator;  // own object, taken at set-up
    Ref<SceneObject> weaponTimer;
    Ref<SceneObject> gunInHand;
    Ref<SceneObject> batInHand;
    Ref<SceneObject> rangeRing;
    Ref<SceneObject> shurikenInHand;

private:
    Ref<MatchController> m_match;

public:
    bool reachedDestination = false;

private:
    Ref<Transform> m_playerTransform;

public:
    Weapon heldWeapon = Weapon::Gun;
    Ref<EnemyBatVolume> batVolume;
    Ref<SceneObject> unusedBulletLabel;
    Ref<Transform> coverSpotsParent;  // its children are the cover spots
    float gunFetchDelay = 0.f;
    bool trackingPlayer = false;
    bool canTrackPlayer = true;
    float trackingTime = 0.f;         // seconds tracked so far
    float allowedTrackingTime = 0.f;  // scene: tracking budget for the whole level
    float runPositionDistanceThreshold = 0.f;
    float interPositionDistanceThreshold = 0.f;

private:
    Ref<Transform> m_lastPosition;

public:
    Ref<SceneObject> batRangeRing;
    Ref<SceneObject> shurikenRangeRing;
    std::vector<Ref<Transform>> coverSpots;
    bool tookCover = false;

private:
    Ref<CoverPosition> m_lastCoverSpot;

public:
    bool goingForCover = false;
    Ref<TextMesh> bulletLabelText;
    Ref<SceneObject> bulletLabel;

    void start() override;
    void update() override;
    static void registerType(Registry& r);

    // Character: a pistol (from a pickup, or from the start with `hasweapon`)
    // or a bat in the hand; the match controller's errands are not its own.
    bool armed() const override { return hasWeapon; }
    void setArmed(bool value) override { hasWeapon = value; }
    WeaponKind held() const override;
    void setHeld(WeaponKind kind) override;
    Ref<SceneObject> handModel(WeaponKind kind) const override;
    SceneObject& meleeRangeImage() const override;
    void offerGun(WeaponKind) override { pickUpGun(); }
    void outOfBullets() override { dropGun(); }

    void trackPlayer();
    void collectCoverSpots();
    void runForGunOrCover();
    void updateAnimation();
    void runToCover();
    void runToCoverWithGun();
    SceneObject* findGun();
    void goToGun();
    void pickUpGun();
    void dropGun();
    void pickUpBat();
    void stopOnHit();
    void showBulletCount(int rem_bullets) override;

    // State requests; held back while the player stands in the bat trigger.
    void run();
    void idle();
    void pistolRun();
    void batRun();
    void pistolIdle();

    static constexpr float kTrackRange = 7.f;
    static constexpr float kFaceRange = 2.5f;
    static constexpr float kTurnFactor = 10.f;
    static constexpr float kTrackPeriod = 0.8f;

protected:
    bool& shootFlag() override { return canShoot; }
    Transform* playerAt() const override { return m_playerTransform.get(); }

private:
    bool takeCover();
    void setState(State s, const char* trigger, bool held);
    bool batHold() const;
};

}  // namespace rb
