#pragma once
// The enemy's melee swings with a bat, chair, lamp or plant pot. Every frame
// it asks the in-range test whether the player can be hit and, if so, starts
// the swing of what the enemy carries: face the player, play the attack,
// stun him. The swing animation calls the impact handlers below by name. The
// enemy controller reads `inrange` and whether this component is enabled.
#include "engine/runtime/behaviour.h"
#include "game/enemies/enemy_controller.h"

namespace rb {

class Registry;
class PlayerController;
class EnemyMeleeRange;
class ParticleSystem;
class ClosestEnemyTracker;

class EnemyMelee : public Component {
public:
    Ref<EnemyController> player;  // the own enemy controller
    Ref<Transform> AsalPlayer;

private:
    Ref<PlayerController> playerscript;

public:
    bool inrange = false;
    float rotationoffset = 0.f;

private:
    Ref<EnemyMeleeRange> playerGizmosSCript;

public:
    Ref<ParticleSystem> smoke;

private:
    Ref<ClosestEnemyTracker> close;

public:
    TemplateRef brokenchair;
    TemplateRef brokenLamp;
    TemplateRef BrokenPot;

    void start() override;
    void update() override;

    // Impact handlers, called by the attack animations.
    void brokchairEnemy();
    void brokelamp();
    void brokePlant();
    void bathiteffect();
    void reset();
    void chairsfx();

    static void registerType(Registry& r);

private:
    void chairattack();
    void Battattack();
    void LampAttack();
    void PlantAttack();
    void facePlayer();
    void breakFurniture(const TemplateRef& broken, Ref<SceneObject> inHand, bool chair);
    bool batSwingHeld();

    // A bat swing under way: no new one starts before its impact, so one
    // swing gives one stun, one sound and one hit.
    bool swinging = false;
    double swingStart = 0.0;
};

}  // namespace rb
