#pragma once
// Controller of one enemy character: movement decisions on the navigation
// mesh, facing, animation state, the weapon models in the hand, the bullet
// label, the reactions to being hit and the clean-up at destruction. It also
// answers the match controller's question which weapon is free to fetch.
#include <cstdint>

#include "engine/runtime/behaviour.h"

namespace rb {

class Animator;
class NavMeshAgent;
class TextMesh;
class PlayerController;
class EnemySight;
class EnemyMelee;
class Registry;

class EnemyController : public Component {
public:
    // Animation state last requested; a trigger is sent only on a change.
    enum class State : int32_t {
        Running = 0,
        Idle = 1,
        PistolRunning = 2,
        BatRunning = 3,
        PistolIdle = 4,
        RifleRunning = 5,
        RifleIdle = 6,
        ChairAttack = 7,
        BatAttack = 8,
        LampAttack = 9,
        PlantAttack = 10,
        ChairRunning = 11,
        ChairIdle = 12,
    };
    // What the enemy carries (meaningful only while hasWeapon is true).
    enum class Weapon : int32_t {
        Gun = 0,
        Bat = 1,
        Shuriken = 2,
        None = 3,
        Rifle = 4,
        Chair = 5,
        Lamp = 6,
        PlantPot = 7,
    };

    State state = State::Running;
    Ref<Animator> animator;
    Ref<NavMeshAgent> navAgent;
    bool hasWeapon = false;
    Weapon heldWeapon = Weapon::Gun;
    bool canShoot = false;

private:
    Ref<Transform> m_playerTransform;

public:
    bool attacking = false;
    Ref<EnemySight> sight;

private:
    Ref<PlayerController> m_player;
    Ref<EnemyMelee> m_melee;  // set in the scene
    bool m_hasDestination = false;

public:
    bool fleeing = false;
    Ref<SceneObject> gunInHand;
    Ref<SceneObject> rifleInHand;
    Ref<SceneObject> rangeRing;
    Ref<SceneObject> bulletLabel;
    Ref<SceneObject> chairInHand;
    Ref<SceneObject> lampInHand;
    Ref<SceneObject> plantPotInHand;
    Ref<TextMesh> bulletLabelText;

private:
    bool m_animationHeld = false;

public:
    // Public operations ---------------------------------------------------------
    void flee();
    SceneObject* findFreeGun();
    SceneObject* findFreeFurniture();
    void pickUpGun();
    void pickUpRifle();
    void showBulletCount(int bulletcount);
    void dropGun();
    void dropRifle();
    void hitByChair();
    void hitByLamp();
    void hitByBat();
    // Arms with the rifle model and ring without touching the label or the
    // shooter; kept for scenes that bind it, no code calls it.
    void pickUpChair();

    // Engine hooks --------------------------------------------------------------
    void start() override;
    void lateUpdate() override;
    void onDestroy() override;
    static void registerType(Registry& r);

private:
    void retarget();
    void trackPlayer();
    void facePlayer();
    void faceVelocity();
    void updateAnimation();
    void run();
    void idle();
    void pistolRun();
    void rifleRun();
    void pistolIdle();
    void rifleIdle();
    void chairRun();
    void chairIdle();
    void restoreTimeScale();
    void recoverFromHit();

    void setState(State s, const char* trigger);
    void reactToHit(int damage);
    void stopHere();
    void arm(Ref<SceneObject>& model, Weapon kind);
    void disarm(Ref<SceneObject>& model);
};

}  // namespace rb
