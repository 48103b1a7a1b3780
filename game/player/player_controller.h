#pragma once
// The player character: joystick movement, facing, animation state, carried
// objects, hit reactions, the bat's life in the hand and the finish dance.
// Many components read and write these public fields directly.
#include <cstdint>

#include "engine/runtime/behaviour.h"

namespace rb {

class Registry;
class Joystick;
class Rigidbody;
class Animator;
class TextMesh;
class BoxCollider;
class MeshRenderer;
class PlayerMelee;
class Health;
class MultiAimConstraint;
class RigBuilder;

class PlayerController : public Component {
public:
    enum class weapon : int32_t { gun = 0, bat = 1, none = 2, riffle = 3, chair = 4, lamp = 5, plantpot = 6 };
    enum class State : int32_t {
        idle = 0,
        running = 1,
        pistol_idle = 2,
        pistolrunning = 3,
        batrunning = 4,
        bat_attack = 5,
        shooting = 6,
        rrun = 7,
        rifle_idle = 8,
        chairrunning = 9,
        chair_idle = 10,
        chairattack = 11,
        LampAttack = 12,
        PLantattack = 13,
    };

    static Ref<PlayerController> _instance;

    Ref<Joystick> joystick;

private:
    Ref<Rigidbody> rigidbody;

public:
    float speed = 0.f;
    Ref<SceneObject> Guninhand;
    Ref<SceneObject> batinhand;
    Ref<SceneObject> shurikeninhand;
    Ref<SceneObject> shurikenRadar;
    Ref<SceneObject> chairInHand;
    Ref<SceneObject> lampinHand;
    Ref<SceneObject> plantinhand;
    Ref<Animator> animator;
    bool hasweapon = false;
    Ref<SceneObject> radar;
    bool canshoot = false;
    bool haskey = false;
    Ref<SceneObject> Guntimer;

private:
    bool first_touch = false;

public:
    weapon Weapon = weapon::gun;
    bool stunned = false;
    State playerstate = State::idle;

private:
    vec3 moveposition{0.f};

public:
    bool targetinrange = false;
    quat rotatation{1, 0, 0, 0};
    Ref<PlayerMelee> otherAttacks;
    Ref<SceneObject> Bullettxt;

private:
    Ref<TextMesh> bull_TMP;

public:
    Ref<Transform> enmey;

private:
    bool Aiming = false;

public:
    bool called = false;
    Ref<MultiAimConstraint> multiAimConstraint1;
    Ref<MultiAimConstraint> multiAimConstraint2;
    Ref<RigBuilder> rig;
    bool attacking = false;
    Ref<SceneObject> batradar;
    Ref<SceneObject> riffle;

private:
    float stunWithoutRelease = 0.f;  // game time stunned with no release pending

public:
    // Hooks
    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onDestroy() override;

    // Called by other components
    void gunpicked();
    void riffle_picked();
    void onshoot(int rem_bullets);
    void battimer(BoxCollider* collider, MeshRenderer* renderer);
    void LampTimer(BoxCollider* collider, MeshRenderer* renderer);
    void hitbychair();
    void hitbylamp();
    void hitbybat();
    void stunnoff();

    // State requests: each fires its trigger only when the state changes.
    void run();
    void idle();
    void pistolrunning();
    void pistol_idle();
    void rifle_run();
    void rifle_idle();
    void chairrunning();
    void chair_idle();
    void batrunning();

    static void registerType(Registry& r);

private:
    void gundropped();
    void riffle_dropped();
    void dance();
    void resettime();
    void recoverchairhiteffect();
    void AIimingfalse();
    void lookatenemy();
    void requestState(State s, const char* trigger);
    void fireTrigger(const char* trigger);
    void arm(Ref<SceneObject>& model, weapon kind);
    void disarm(Ref<SceneObject>& model);
    void requestMoving();
    void requestStanding();
    bool meleeGuard() const;
    vec2 joystickDirection() const;
    Health& ownHealth();
    Routine battimerCr(Ref<BoxCollider> collider, Ref<MeshRenderer> renderer, float time, Ref<SceneObject> obj);
};

}  // namespace rb
