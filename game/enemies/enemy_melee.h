#pragma once
// The enemy's melee swings with a bat, chair, lamp or plant pot. Every frame
// it asks the in-range test whether the player can be hit and, if so, starts
// the swing of what the enemy carries: face the player, play the attack,
// stun him. The swing animation calls the impact handlers below by name. The
// enemy controller reads `inRange` and whether this component is enabled.
#include "engine/runtime/behaviour.h"
#include "engine/scene/template_ref.h"
#include "game/enemies/enemy_body.h"

namespace rb {

class Registry;
class MeleeRange;
class ParticleSystem;

class EnemyMelee : public Component {
public:
    Ref<EnemyBody> controller;  // the own enemy
    Ref<Transform> playerTransform;

private:
    Ref<Character> m_player;

public:
    bool inRange = false;
    float rotationOffset = 0.f;

private:
    Ref<MeleeRange> m_meleeRange;

public:
    Ref<ParticleSystem> smoke;

    TemplateRef brokenChair;
    TemplateRef brokenLamp;
    TemplateRef brokenPot;

    void start() override;
    void update() override;

    // Impact handlers, called by the attack animations: a smash of `kind`
    // (its weapon-table record names the animation event) and the bat's blow.
    void breakFurniture(WeaponKind kind);
    void landBatHit();
    void resetSwing();
    void playChairSound();

    static void registerType(Registry& r);

private:
    void swingSmash(WeaponKind kind);
    void swingBlow(WeaponKind kind);
    void facePlayer();
    bool batSwingHeld();
    WeaponKind m_swingKind;  // what the blow under way swings

    // A bat swing under way: no new one starts before its impact, so one
    // swing gives one stun, one sound and one hit.
    bool m_swinging = false;
    double m_swingStart = 0.0;
};

}  // namespace rb
