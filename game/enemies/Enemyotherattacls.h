#pragma once
// The enemy's melee swings with a bat, chair, lamp or plant pot. The enemy
// controller reads `inrange` and whether this component is enabled.
#include "engine/core/core.h"

namespace rb {

class EnemyV2;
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
};

}  // namespace rb
