#pragma once
// The enemy's melee swings with a bat, chair, lamp or plant pot. Every frame
// it asks the in-range test whether the player can be hit and, if so, starts
// the swing of what the enemy carries: face the player, play the attack,
// stun him. The swing animation calls the impact handlers below by name. The
// enemy controller reads `inRange` and whether this component is enabled.
#include "engine/runtime/behaviour.h"
#include "game/enemies/enemy_controller.h"

namespace rb {

class Registry;
class PlayerController;
class MeleeRange;
class ParticleSystem;
class ClosestEnemyTracker;

class EnemyMelee : public Component {
public:
    Ref<EnemyController> controller;  // the own enemy controller
    Ref<Transform> playerTransform;

private:
    Ref<PlayerController> m_player;

public:
    bool inRange = false;
    float rotationOffset = 0.f;

private:
    Ref<MeleeRange> m_meleeRange;

public:
    Ref<ParticleSystem> smoke;

private:
    Ref<ClosestEnemyTracker> m_closestEnemyTracker;

public:
    TemplateRef brokenChair;
    TemplateRef brokenLamp;
    TemplateRef brokenPot;

    void start() override;
    void update() override;

    // Impact handlers, called by the attack animations.
    void breakChair();
    void breakLamp();
    void breakPlantPot();
    void landBatHit();
    void resetSwing();
    void playChairSound();

    static void registerType(Registry& r);

private:
    void swingChair();
    void swingBat();
    void swingLamp();
    void swingPlantPot();
    void facePlayer();
    void breakFurniture(const TemplateRef& broken, Ref<SceneObject> inHand, bool chair);
    bool batSwingHeld();

    // A bat swing under way: no new one starts before its impact, so one
    // swing gives one stun, one sound and one hit.
    bool m_swinging = false;
    double m_swingStart = 0.0;
};

}  // namespace rb
