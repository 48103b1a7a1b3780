#pragma once
// The trigger under a character's shooting-range ring: an opponent inside
// turns the ring green and lets the owner fire; the player's ring also hands
// the target to the player's shooter.
#include <cstdint>
#include <string>

#include "engine/runtime/behaviour.h"
#include "game/shared/character.h"

namespace rb {

class Registry;
class SpriteRenderer;

class RangeRing : public Component {
public:
    // Whom the ring watches: `player` (an enemy's ring) or `cpu` (the player's).
    enum class Opponent : int32_t { Player = 0, Cpu = 1 };

    Opponent opponent = Opponent::Player;
    std::string opponentTag;         // the opponent's tag, from Enemy at set-up
    Ref<SceneObject> ownerObject;    // the owner character
    Ref<SpriteRenderer> ringSprite;  // the ring sprite, on the trigger's parent
    Color greenColor{0.f};
    Color redColor{0.f};

    void turnGreen();
    void turnRed();

    void start() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    void onDisable() override;

    static void registerType(Registry& r);

private:
    Character& owner() const;
};

}  // namespace rb
