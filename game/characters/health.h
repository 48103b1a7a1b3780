#pragma once
// Hit points of a character (player or enemy), the health bar, the reaction
// to each hit and the death into a ragdoll. All damage arrives through
// takeDamage.
#include "engine/runtime/behaviour.h"
#include "engine/scene/template_ref.h"
#include "game/shared/character.h"

namespace rb {

class Registry;

// What a hit came from, so the game can tell the player how he died.
enum class HitSource { Unknown, Shot, Bat, Smash };

class Health final : public Component {
public:
    int hitPoints = 0;
    TemplateRef ragdoll;
    bool living = true;
    Ref<Transform> barFill;
    bool isPlayer = false;

private:
    float m_fullHitPoints = 0.f;
    vec3 m_restScale{1.f};
    int m_hitsSinceRun = 0;
    Ref<Character> m_player;
    HitSource m_lastHitFrom = HitSource::Unknown;

public:
    void start() override;
    void takeDamage(bool noshake, int healthDeductValue, HitSource from = HitSource::Unknown);
    // The source of the last hit taken (the killing one, after a death).
    HitSource lastHitFrom() const { return m_lastHitFrom; }

    static void registerType(Registry& r);

private:
    void die();
};

}  // namespace rb
