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
    enum class Owner : int32_t { Player = 0, Enemy = 1 };
    enum class RangeColor : int32_t { None = 0, Red = 1, Green = 2 };

    static Ref<PlayerMeleeRange> instance;  // nothing reads it
    Color redColor{1, 0, 0, 1};
    Color greenColor{0, 1, 0, 1};
    Ref<SpriteRenderer> rangeImage;  // the melee range image
    float radius = 0.f;              // attack radius around the player
    float maxAngle = 0.f;            // half-angle of the attack cone, degrees

private:
    bool m_inSight = false;

public:
    Ref<Transform> target;  // the target last tested

private:
    Ref<PlayerMelee> m_melee;

public:
    Owner owner = Owner::Player;  // nothing reads it
    RangeColor shownColor = RangeColor::None;

    // Some "enemy"-tagged collider within `maxradius` of `enemy` (the player
    // itself, despite the name) and `player` (the target) within `maxangle`
    // of its facing. The names are swapped on purpose: callers pass them so.
    static bool inRange(const Ref<Transform>& player, float maxangle, float maxradius, const Ref<Transform>& enemy);
    // The test on the current melee target, with the colour change.
    bool targetInRange();

    void awake() override;
    void start() override;

    static void registerType(Registry& r);

private:
    void turnGreen();
    void turnRed();
};

}  // namespace rb
