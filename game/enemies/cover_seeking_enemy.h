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
        idle = 0,
        running = 1,
        pistol_idle = 2,
        pistolrunning = 3,
        batrunning = 4,
        bat_attack = 5,
        cover = 6,
    };
    enum class weapon : int32_t { gun = 0, bat = 1, none = 2 };

    Ref<NavMeshAgent> navMesh;  // own object, taken at set-up
    bool hasweapon = false;
    bool canshoot = false;
    State playerstate = State::idle;
    Ref<Animator> animator;  // own object, taken at set-up
    Ref<SceneObject> GUnTimer;
    Ref<SceneObject> Guninhand;
    Ref<SceneObject> BatinHand;
    Ref<SceneObject> radar;
    Ref<SceneObject> shurikeninhand;

private:
    Ref<MatchController> GM;

public:
    bool reached_on_destination = false;

private:
    Ref<Transform> playerTr;

public:
    weapon Weapon = weapon::gun;
    Ref<EnemyBatVolume> playerbatscript;
    Ref<SceneObject> bullettxt;
    Ref<Transform> positionsParent;  // its children are the cover spots
    float gamestartgoToGunTime = 0.f;
    bool trackingplayer = false;
    bool cantrackplayer = true;

private:
    bool firsttime = true;

public:
    float trackingtime = 0.f;         // seconds tracked so far
    float allowedtrackingtime = 0.f;  // scene: tracking budget for the whole level
    float RunpositionDistance_threshHold = 0.f;
    float interpositionDistance_threshHold = 0.f;

private:
    Ref<Transform> lastposition;

public:
    Ref<SceneObject> batradar;
    Ref<SceneObject> shurikenradar;
    std::vector<Ref<Transform>> coverpositions;
    bool cover = false;

private:
    Ref<CoverPosition> lastcoverposition;

public:
    bool goingforcover = false;
    Ref<TextMesh> bull_TMP;
    Ref<SceneObject> Bullettxt;

    void start() override;
    void update() override;

    void trackplayer();
    void getpositions();
    void runtcover2();
    void animationcontroller();
    void runtocover();
    void runtocoverwithgun();
    SceneObject* findgun();
    void gotogun();
    void gunpicked();
    void gundropped();
    void batpicked();
    void gothit();
    void onshoot(int rem_bullets);

    // State requests; held back while the player stands in the bat trigger.
    void run();
    void idle();
    void pistolrunning();
    void batrunning();
    void pistol_idle();

    static constexpr float kTrackRange = 7.f;
    static constexpr float kFaceRange = 2.5f;
    static constexpr float kTurnFactor = 10.f;
    static constexpr float kTrackPeriod = 0.8f;

private:
    friend void registerLegacyEnemies(Registry& r);
    bool takecover();
    void setState(State s, const char* trigger, bool held);
    bool batHold() const;
};

}  // namespace rb
