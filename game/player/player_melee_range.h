#pragma once
// Whether the player's melee target lies inside the attack cone and radius,
// and the colour of the melee range image on the floor: green while it does,
// red while it does not.
#include <cstdint>

#include "engine/runtime/behaviour.h"

namespace rb {

class Registry;
class SpriteRenderer;
class PlayerMelee;

class PlayerMeleeRange : public Component {
public:
    enum class Owner : int32_t { player = 0, enemy = 1 };
    enum class colour : int32_t { none = 0, red = 1, green = 2 };

    static Ref<PlayerMeleeRange> _instance;  // nothing reads it
    Color redcol{1, 0, 0, 1};
    Color greencol{0, 1, 0, 1};
    Ref<SpriteRenderer> radarimg;  // the melee range image
    float radius = 0.f;            // attack radius around the player
    float maxAngle = 0.f;          // half-angle of the attack cone, degrees

private:
    bool is_inSight = false;

public:
    Ref<Transform> enemy;  // the target last tested

private:
    Ref<PlayerMelee> otherAttacks;

public:
    Owner owner = Owner::player;  // nothing reads it
    colour Colour = colour::none;

    // Some "enemy"-tagged collider within `maxradius` of `enemy` (the player
    // itself, despite the name) and `player` (the target) within `maxangle`
    // of its facing. The names are swapped on purpose: callers pass them so.
    static bool insight(const Ref<Transform>& player, float maxangle, float maxradius, const Ref<Transform>& enemy);
    // The test on the current melee target, with the colour change.
    bool enemyinsight();

    void awake() override;
    void start() override;

    static void registerType(Registry& r);

private:
    void green();
    void red();
};

}  // namespace rb
