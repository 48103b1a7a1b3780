#pragma once
// A character's melee in-range test and the colour of its melee range image
// on the floor: green while the test holds, red while it does not.
//
// The test is one cone: something tagged "enemy" within `radius` of the
// cone's apex and the other end within `maxAngle` of the apex's facing. The
// player's reach (`playergizmos`) stands at the apex itself and looks for its
// melee target; an enemy's range (`enemygizmoz`) puts the player at the apex
// and asks whether the enemy stands in front of him. The rest of what differs
// is the kind's record (MeleeRangeKind).
#include <cstdint>

#include "engine/runtime/behaviour.h"
#include "game/shared/kind_of.h"

namespace rb {

class Registry;
class SpriteRenderer;

struct MeleeRangeKind {
    const char* storedName;
    // The owner stands at the cone's apex (the player's reach); otherwise the
    // other character does (an enemy's range, whose other is the player).
    bool ownerAtApex;
    // The other character: read from the scene under `otherName` (needed), or
    // handed over before each test and named `otherName` in messages only.
    const char* otherName;
    bool otherFromScene;
    // Without the other character the last answer stands; otherwise the test
    // still runs and answers "out of range".
    bool keepsAnswerWithoutOther;
    // A stored `owner` value (player or enemy) that nothing reads.
    bool hasOwnerField;
    // The angle of the cone test: the player's reach uses the engine's
    // vectorAngle, an enemy's range the sight's single-precision one.
    float (*angle)(vec3 a, vec3 b);
};

class MeleeRange : public Component {
public:
    explicit MeleeRange(const MeleeRangeKind& kind) : m_kind(&kind) {}

    enum class Owner : int32_t { Player = 0, Enemy = 1 };
    enum class RangeColor : int32_t { None = 0, Red = 1, Green = 2 };

    Color redColor{1, 0, 0, 1};
    Color greenColor{0, 1, 0, 1};
    Ref<SpriteRenderer> rangeImage;  // the melee range image
    float radius = 0.f;              // around the apex
    float maxAngle = 0.f;            // half-angle of the cone, degrees
    // The other character: the player's melee target (handed over by the
    // player's melee before each test), or the player (set in the scene).
    Ref<Transform> other;
    Owner owner = Owner::Player;  // the player's reach reads it from the scene; nothing uses it
    RangeColor shownColor = RangeColor::None;

    // The cone test with the kind's angle (the first sight::kBufferSize colliders
    // the overlap query returns are looked at). A missing target fails it; a
    // missing apex is a null reference.
    static bool inCone(const MeleeRangeKind& kind, const Ref<Transform>& apex, const Ref<Transform>& target,
                       float maxAngle, float radius);
    // The test between this character and `other`, with the colour change.
    bool check();

    const MeleeRangeKind& kind() const { return *m_kind; }

    // The two stored types, one per kind.
    static void registerTypes(Registry& r);

private:
    void turnGreen();
    void turnRed();

    const MeleeRangeKind* m_kind;
    bool m_inRange = false;
};

namespace melee_range {
extern const MeleeRangeKind player;
extern const MeleeRangeKind enemy;
}  // namespace melee_range

using PlayerMeleeRange = KindOf<MeleeRange, melee_range::player>;
using EnemyMeleeRange = KindOf<MeleeRange, melee_range::enemy>;

}  // namespace rb
