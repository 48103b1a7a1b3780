#pragma once
// The character rig: a RigBuilder on the character and aim constraints on it
// or below it. After the animators have stepped, each active rig solves its
// constraints in hierarchy order, so a constraint lower down (the held gun)
// builds on one above it (the hand).
#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"

namespace rb {

class Registry;
class Transform;

class RigBuilder : public Component {
public:
    // Solves every enabled constraint on this object and its active children.
    void evaluate();
    static void registerType(Registry& r);
};

// Turns `constrainedObject` from its rest pose towards `source`: its forward
// (+z) swings at most `maxAngle` degrees towards the source, and `weight`
// blends between the rest pose (0) and that aim (1). Without a source, or
// with the source on the object's own position, the object keeps its rest
// pose; without a constrained object its solve ends with a null-reference
// error and the rig's other constraints go on.
class MultiAimConstraint final : public Component {
public:
    float weight = 1.f;
    Ref<Transform> constrainedObject;
    Ref<Transform> source;
    float maxAngle = 180.f;

    void solve();
    static void registerType(Registry& r);

private:
    quat m_restLocal{1, 0, 0, 0};
    bool m_restTaken = false;
};

}  // namespace rb
