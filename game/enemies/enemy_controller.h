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
        running = 0,
        idle = 1,
        pistolrunning = 2,
        batrunning = 3,
        pistol_idle = 4,
        rrun = 5,
        rifle_idle = 6,
        chairattack = 7,
        Battattack = 8,
        LampAttack = 9,
        plantAttack = 10,
        chairRunning = 11,
        chairIdle = 12,
    };
    // What the enemy carries (meaningful only while hasweapon is true).
    enum class weapon : int32_t {
        gun = 0,
        bat = 1,
        shuriken = 2,
        nothing = 3,
        riffle = 4,
        chair = 5,
        lamp = 6,
        plantpot = 7,
    };

    State playerstate = State::running;
    Ref<Animator> animator;
    Ref<NavMeshAgent> navMesh;
    bool hasweapon = false;
    weapon Weapon = weapon::gun;
    bool canshoot = false;

private:
    Ref<Transform> PLayerTr;

public:
    bool attacking = false;
    Ref<EnemySight> gizmoss;

private:
    Ref<PlayerController> playerscript;
    Ref<EnemyMelee> OtherAttacks;  // set in the scene
    bool had_destination = false;

public:
    bool runopposite = false;
    Ref<SceneObject> gun;
    Ref<SceneObject> riffle;
    Ref<SceneObject> radar;
    Ref<SceneObject> Bullettxt;
    Ref<SceneObject> chairinhand;
    Ref<SceneObject> lampinhand;
    Ref<SceneObject> plantpotinhand;
    Ref<TextMesh> bull_TMP;

private:
    bool haltanimationcontroller = false;

public:
    // Public operations ---------------------------------------------------------
    void runOpposite();
    SceneObject* findgun();
    SceneObject* findassetweopons();
    void gunpicked();
    void riffle_picked();
    void onshoot(int bulletcount);
    void gundropped();
    void riffle_dropped();
    void hitbychair();
    void hitbylamp();
    void hitbybat();
    // Arms with the rifle model and ring without touching the label or the
    // shooter; kept for scenes that bind it, no code calls it.
    void chairpickup();

    // Engine hooks --------------------------------------------------------------
    void start() override;
    void lateUpdate() override;
    void onDestroy() override;

private:
    friend void registerEnemies(Registry& registry);

    void wait();
    void trackplayer();
    void LookAtPlayer();
    void rotate_tovelocity();
    void animationcontroller();
    void run();
    void idle();
    void pistolrunning();
    void rifle_run();
    void pistol_idle();
    void rifle_idle();
    void chairrunning();
    void chair_idle();
    void resettime();
    void recoverchairhiteffect();

    void setState(State state, const char* trigger);
    void hitreaction(int damage);
    void stopHere();
    void arm(Ref<SceneObject>& model, weapon kind);
    void disarm(Ref<SceneObject>& model);
};

}  // namespace rb
