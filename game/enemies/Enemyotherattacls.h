#pragma once
// The enemy's melee swings with a bat, chair, lamp or plant pot. Every frame
// it asks the in-range test whether the player can be hit and, if so, starts
// the swing of what the enemy carries: face the player, play the attack,
// stun him. The swing animation calls the impact handlers below by name. The
// enemy controller reads `inrange` and whether this component is enabled.
#include "engine/core/core.h"
#include "game/enemies/EnemyV2.h"

namespace rb {

class Registry;
class Player;
class enemygizmoz;
class ParticleSystem;
class closeTrigger;

class Enemyotherattacls : public Component {
public:
    Ref<EnemyV2> player;  // the own enemy controller
    Ref<Transform> AsalPlayer;

private:
    Ref<Player> playerscript;

public:
    bool inrange = false;
    float rotationoffset = 0.f;

private:
    Ref<enemygizmoz> playerGizmosSCript;

public:
    Ref<ParticleSystem> smoke;

private:
    Ref<closeTrigger> close;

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
