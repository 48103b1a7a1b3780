#pragma once
// The enemy's sight: is the watched target inside a view cone around the
// enemy's facing, within a radius, with nothing in between? Recomputed every
// frame into playerInSight; the static test is also called by the controller.
#include "engine/runtime/behaviour.h"

namespace rb {

class Registry;

class EnemySight : public Component {
public:
    float radius = 0.f;    // world units
    float maxAngle = 0.f;  // half-angle of the cone, degrees
    bool playerInSight = false;
    Ref<Transform> playerTransform;  // the target watched

    // `enemy` watches, `player` is the target. Writes "Colliding with " for
    // every line-of-sight ray that hits something.
    static bool canSee(const Ref<Transform>& enemy, const Ref<Transform>& player, float maxangle, float maxradius);

    void update() override;
    static void registerType(Registry& r);
};

}  // namespace rb
