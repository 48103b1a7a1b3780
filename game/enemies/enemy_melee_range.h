#pragma once
// The enemy's melee in-range test, and the colour of its range sprite:
// green while the test holds, red while it does not.
#include <cstdint>

#include "engine/runtime/behaviour.h"

namespace rb {

class SpriteRenderer;
class EnemyMelee;
class Registry;

class EnemyMeleeRange : public Component {
public:
    enum class RangeColor : int32_t { None = 0, Red = 1, Green = 2 };

    static Ref<EnemyMeleeRange> instance;  // last created; nothing reads it
    Color redColor{1, 0, 0, 1};
    Color greenColor{0, 1, 0, 1};
    Ref<SpriteRenderer> rangeSprite;
    float radius = 0.f;
    float maxAngle = 0.f;

private:
    bool m_inRange = false;

public:
    Ref<Transform> playerTransform;  // apex of the test (the player character)

private:
    Ref<EnemyMelee> m_melee;

public:
    RangeColor tint = RangeColor::None;

    // True when some "enemy"-tagged collider overlaps the sphere around
    // `enemy` (the apex) and `player` lies within maxangle of its facing.
    static bool inRange(const Ref<Transform>& enemy, float maxangle, float maxradius, const Ref<Transform>& player);
    // Runs the test with the player as apex and this enemy as the other end,
    // and tweens the sprite colour on a change.
    bool checkInRange();

    void awake() override;
    void start() override;
    static void registerType(Registry& r);

private:
    void turnGreen();
    void turnRed();
};

}  // namespace rb
