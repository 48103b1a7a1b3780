#pragma once
// The trigger under a character's shooting-range ring: an opponent inside
// turns the ring green and lets the owner fire; the player's ring also hands
// the target to the player's shooter.
#include <cstdint>
#include <string>

#include "engine/runtime/behaviour.h"

namespace rb {

class SpriteRenderer;

class RangeRing : public Component {
public:
    // Whom the ring watches: `player` (an enemy's ring) or `cpu` (the player's).
    enum class enemy : int32_t { player = 0, cpu = 1 };

    enemy Enemy = enemy::player;
    std::string tag;               // the opponent's tag, from Enemy at set-up
    Ref<SceneObject> thisobj;      // the owner character
    Ref<SpriteRenderer> radarimg;  // the ring sprite, on the trigger's parent
    Color greencol{0.f};
    Color redcol{0.f};

    void green();
    void red();

    void start() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    void onDisable() override;
};

}  // namespace rb
