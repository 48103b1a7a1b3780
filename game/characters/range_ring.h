#pragma once
// The trigger under a character's range ring: an opponent inside turns the
// ring green, leaving turns it red, and the ring tells its owner (a Character).
// What it tells is the kind's record (RangeRingKind): the gun ring arms the
// owner and, on the player, hands over the target; the shuriken ring only
// grants the player his throw.
#include <cstdint>
#include <string>

#include "engine/runtime/behaviour.h"
#include "game/shared/character.h"
#include "game/shared/kind_of.h"

namespace rb {

class Registry;
class SpriteRenderer;

struct RangeRingKind {
    const char* storedName;
    // The player's ring also makes the entering enemy the shooter's target and
    // the aim target (and sends it fleeing); leaving clears the aim target.
    bool handsOverTarget;
    // An enemy's ring lets its enemy fire while the player is inside and names
    // it the match controller's attacking enemy; otherwise it only changes colour.
    bool armsEnemy;
};

class RangeRing : public Component {
public:
    explicit RangeRing(const RangeRingKind& kind) : m_kind(&kind) {}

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

    const RangeRingKind& kind() const { return *m_kind; }

    // The two stored types, one per kind.
    static void registerTypes(Registry& r);

private:
    // The owner to tell, or nullptr when this kind tells an owner of that side nothing.
    Character* ownerToTell(bool required) const;
    const RangeRingKind* m_kind;
};

namespace range_ring {
inline constexpr RangeRingKind gun{.storedName = "rADARTRIGGER", .handsOverTarget = true, .armsEnemy = true};
inline constexpr RangeRingKind shuriken{.storedName = "shurikentrigger", .handsOverTarget = false, .armsEnemy = false};
}  // namespace range_ring

using GunRangeRing = KindOf<RangeRing, range_ring::gun>;
using ShurikenRangeRing = KindOf<RangeRing, range_ring::shuriken>;

}  // namespace rb
