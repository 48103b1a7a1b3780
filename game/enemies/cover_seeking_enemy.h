#pragma once
// The older cover-seeking enemy: tracks the player only when he is close and
// only for a limited time, runs for a gun or a free cover spot when the
// player arms himself, and dances when he dies. Not in the match
// controller's enemy list; it acts only through its own callbacks.
#include <cstdint>
#include <vector>

#include "engine/runtime/behaviour.h"

namespace rb {

class NavMeshAgent;
class Animator;
class MatchController;
class EnemyBatVolume;
class CoverPosition;
class TextMesh;
class Registry;

class CoverSeekingEnemy : public Component {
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
    void showBulletCount(int rem_bullets);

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

private:
    bool takeCover();
    void setState(State s, const char* trigger, bool held);
    bool batHold() const;
};

}  // namespace rb
