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

// Shared by the sight and in-range tests ------------------------------------
namespace sight {
// Size of the collider buffer each test hands to the overlap query.
constexpr int kBufferSize = 10;
// Angle in degrees between a and b, 0 when either is (nearly) zero.
float vectorAngle(vec3 a, vec3 b);
// Unit direction from p to q with its height zeroed, not renormalised.
vec3 horizontalDirection(vec3 p, vec3 q);
}  // namespace sight

}  // namespace rb
