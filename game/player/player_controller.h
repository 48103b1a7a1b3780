#pragma once
// The player character: joystick movement, facing, animation state, carried
// objects, hit reactions, the bat's life in the hand and the finish dance.
// Many components read and write these public fields directly; the rest of
// the game reaches it as a Character.
#include <cstdint>
#include <string>

#include "engine/core/routine.h"
#include "engine/runtime/behaviour.h"
#include "game/shared/character.h"

namespace rb {

class Registry;
class Joystick;
class Rigidbody;
class Animator;
class TextMesh;
class BoxCollider;
class MeshRenderer;
class PlayerMelee;
class MultiAimConstraint;
class RigBuilder;
namespace weapons {
struct WeaponRecord;
}

class PlayerController : public Character {
public:
    // The stored `Weapon` numbers; the weapon table says what each one does.
    enum class Weapon : int32_t { Gun = 0, Bat = 1, None = 2, Rifle = 3, Chair = 4, Lamp = 5, PlantPot = 6 };
    enum class State : int32_t {
        Idle = 0,
        Running = 1,
        PistolIdle = 2,
        PistolRunning = 3,
        BatRunning = 4,
        BatAttack = 5,
        Shooting = 6,
        RifleRunning = 7,
        RifleIdle = 8,
        ChairRunning = 9,
        ChairIdle = 10,
        ChairAttack = 11,
        LampAttack = 12,
        PlantAttack = 13,
    };

    static Ref<PlayerController> instance;

    Ref<Joystick> joystick;

private:
    Ref<Rigidbody> m_rigidbody;

public:
    float speed = 0.f;
    Ref<SceneObject> gunInHand;
    Ref<SceneObject> batInHand;
    Ref<SceneObject> shurikenInHand;
    Ref<SceneObject> shurikenRangeRing;
    Ref<SceneObject> chairInHand;
    Ref<SceneObject> lampInHand;
    Ref<SceneObject> plantInHand;
    Ref<Animator> animator;
    bool hasWeapon = false;
    Ref<SceneObject> rangeRing;
    bool canShoot = false;
    bool hasKey = false;
    Ref<SceneObject> gunTimer;

private:
    bool m_stickTouched = false;

public:
    Weapon heldWeapon = Weapon::Gun;
    bool stunned = false;
    State state = State::Idle;

private:
    vec3 m_moveTarget{0.f};
    vec3 m_moveDirection{0.f};  // the stick's way, scaled by its deflection
    bool m_walking = false;     // this frame's update asked to walk
    float m_startHeight = 0.f;  // where it stood at the start (the floor)

public:
    bool targetInRange = false;
    quat targetRotation{1, 0, 0, 0};
    Ref<PlayerMelee> melee;
    Ref<SceneObject> bulletLabel;

private:
    Ref<TextMesh> m_bulletText;

public:
    Ref<Transform> aimTarget;  // the enemy the ring last let in

private:
    bool m_aiming = false;

public:
    bool called = false;
    Ref<MultiAimConstraint> multiAimConstraint1;
    Ref<MultiAimConstraint> multiAimConstraint2;
    Ref<RigBuilder> rig;
    bool attacking = false;
    Ref<SceneObject> batRangeRing;
    Ref<SceneObject> rifleInHand;
    Ref<SceneObject> shotgunInHand;

private:
    float m_stunWithoutRelease = 0.f;  // game time stunned with no release pending
    double m_batTakenAt = -1.0;
    bool m_ranDry = false;  // the last gun held ran out; cleared by the next weapon

public:
    // Hooks
    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onDestroy() override;

    // Character
    Side side() const override { return Side::Player; }
    bool armed() const override { return hasWeapon; }
    void setArmed(bool value) override { hasWeapon = value; }
    WeaponKind held() const override;
    void setHeld(WeaponKind kind) override;
    Ref<SceneObject> handModel(WeaponKind kind) const override;
    SceneObject& meleeRangeImage() const override;
    void offerGun(WeaponKind kind) override;
    void showBulletCount(int bullets) override;
    void outOfBullets() override;
    bool ringAllowsShooting() const override { return canShoot; }
    void opponentEnteredRing(SceneObject& opponent, bool handsOverTarget) override;
    void opponentLeftRing(bool handsOverTarget) override;
    void ringHidden(bool handsOverTarget) override { opponentLeftRing(handsOverTarget); }
    Transform* aimedAt() const override { return aimTarget.get(); }
    void stun() override { stunned = true; }
    void takeMeleeHit(WeaponKind by) override;
    void opponentGone(Transform& opponent) override;

    // Arms with a gun of `kind` (the event hub's pick events call it).
    void takeGun(WeaponKind kind);
    // Called by the bat pickup: after the kind's life in the hand the pickup
    // comes back at its place and the hand lets go.
    void startHandTimer(WeaponKind kind, BoxCollider* collider, MeshRenderer* renderer);
    // Game time the bat in hand was taken (the HUD shows its time left); -1 before any.
    double batTakenAt() const { return m_batTakenAt; }
    // Empty-handed because the last gun ran out of bullets (nothing taken since).
    bool ranOutOfBullets() const { return m_ranDry && !hasWeapon; }
    void hitByChair();
    void hitByLamp();
    void hitByBat();
    void releaseStun();

    // State requests: each fires its trigger only when the state changes.
    void run();
    void idle();
    void pistolRunning();
    void pistolIdle();
    void rifleRunning();
    void rifleIdle();
    void chairRunning();
    void chairIdle();
    void batRunning();

    // The state a trigger asks for (false for a trigger that is no state of the player's).
    static bool stateOfTrigger(const std::string& trigger, State& out);

    static void registerType(Registry& r);

private:
    const weapons::WeaponRecord& heldRecord() const;
    void dropGun(WeaponKind kind);
    void dance();
    void resetTime();
    void recoverFromHit();
    void stopAiming();
    void faceAimTarget();
    void catchFall();
    void requestState(State s, const char* trigger);
    void requestTrigger(const std::string& trigger);
    void fireTrigger(const char* trigger);
    void requestMoving();
    void requestStanding();
    bool meleeGuard() const;
    vec2 joystickDirection() const;
    Routine returnPickupAfter(Ref<BoxCollider> collider, Ref<MeshRenderer> renderer, float time, Ref<SceneObject> obj);
};

}  // namespace rb
