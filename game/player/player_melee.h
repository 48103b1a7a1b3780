#pragma once
// The player's melee swings. Carrying a bat, chair, lamp or plant pot with
// the closest enemy inside the attack cone, the player swings on his own;
// the swing animation calls the impact operations below at the moment of
// impact: a bat hits and stays, furniture breaks into pieces.
#include "engine/runtime/behaviour.h"
#include "engine/scene/template_ref.h"
#include "game/player/player_controller.h"

namespace rb {

class Registry;
class MeleeRange;
class ClosestEnemyTracker;
class ParticleSystem;

class PlayerMelee : public Component {
public:
    Ref<PlayerController> player;
    Ref<Transform> closestEnemy;  // the melee target: the closest living enemy
    bool inRange = false;         // this frame's range test; read by the player controller
    float rotationOffset = 0.f;   // nothing reads it

private:
    Ref<MeleeRange> m_range;

public:
    Ref<ParticleSystem> smoke;  // moved to the hand and played when furniture breaks

private:
    Ref<ClosestEnemyTracker> m_tracker;

public:
    TemplateRef brokenChair;
    TemplateRef brokenLamp;
    TemplateRef brokenPot;

    void start() override;
    void update() override;

    // Impact operations, called by the attack animations: the bat's blow, and
    // a smash of `kind` (its weapon-table record names the animation event).
    void batHit();
    void breakFurniture(WeaponKind kind);
    void reset();
    void chairSound();

    static void registerType(Registry& r);

private:
    void findClosestEnemy();
    void swing(WeaponKind kind);
    void faceAlong(vec3 d);
    WeaponKind m_swingKind;  // what the swing under way swings
};

}  // namespace rb
