#pragma once
// The enemy's melee in-range test, and the colour of its range sprite:
// green while the test holds, red while it does not.
#include <cstdint>

#include "engine/runtime/behaviour.h"

namespace rb {

class SpriteRenderer;
class EnemyMelee;

class EnemyMeleeRange : public Component {
public:
    enum class colour : int32_t { none = 0, red = 1, green = 2 };

    static Ref<EnemyMeleeRange> _instance;  // last created; nothing reads it
    Color redcol{1, 0, 0, 1};
    Color greencol{0, 1, 0, 1};
    Ref<SpriteRenderer> radarimg;
    float radius = 0.f;
    float maxAngle = 0.f;

private:
    bool is_inSight = false;

public:
    Ref<Transform> player;  // apex of the test (the player character)

private:
    Ref<EnemyMelee> otherAttacks;

public:
    colour Colour = colour::none;

    // True when some "enemy"-tagged collider overlaps the sphere around
    // `enemy` (the apex) and `player` lies within maxangle of its facing.
    static bool insight(const Ref<Transform>& enemy, float maxangle, float maxradius, const Ref<Transform>& player);
    // Runs the test with the player as apex and this enemy as the other end,
    // and tweens the sprite colour on a change.
    bool enemyinsight();

    void awake() override;
    void start() override;

private:
    void green();
    void red();
};

}  // namespace rb
