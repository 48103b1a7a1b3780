#include "engine/animation/aim_rig.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/scene/type_builder.h"

namespace rb {

namespace {
// Depth first, so a constraint is solved after those above it. The walk is
// the solve order itself: nothing is gathered first.
void solveBelow(const SceneObject& o) {
    if (!o.activeInHierarchy()) return;
    for (const auto& c : o.components())
        if (c->alive() && c->enabled())
            if (auto* aim = componentAs<MultiAimConstraint>(c.get()))
                o.scene().guarded(*aim, "rig", [aim] { aim->solve(); });
    for (const SceneObject* ch : o.children()) solveBelow(*ch);
}
}  // namespace

void RigBuilder::evaluate() { solveBelow(object()); }

void MultiAimConstraint::solve() {
    // Without its object the constraint ends with a null-reference error
    // naming the field; the rig's other constraints still solve.
    Transform* t = &*constrainedObject;
    // The pose the scene gave the object is its rest pose; every solve starts
    // from it, so the aim never accumulates from one frame to the next.
    if (!m_restTaken) {
        m_restLocal = t->localRotation();
        m_restTaken = true;
    }
    const Transform* parent = t->parent();
    const quat rest = parent ? parent->rotation() * m_restLocal : m_restLocal;
    quat pose = rest;
    const Transform* s = source.get();
    const vec3 to = s ? s->position() - t->position() : vec3(0.f);
    if (s && glm::length(to) > 1e-4f) {
        const vec3 forward = rest * vec3(0, 0, 1);
        const float angle = vectorAngle(forward, to);
        quat turn = fromToRotation(forward, to);
        const quat none = identityQuat();
        if (angle > maxAngle && angle > 0.f) turn = glm::slerp(none, turn, std::max(0.f, maxAngle) / angle);
        turn = glm::slerp(none, turn, clamp01(weight));
        pose = glm::normalize(turn * rest);
    }
    t->setRotation(pose);
}

void RigBuilder::registerType(Registry& r) { TypeBuilder<RigBuilder>(r, "RigBuilder"); }

void MultiAimConstraint::registerType(Registry& r) {
    TypeBuilder<MultiAimConstraint>(r, "MultiAimConstraint")
        .field("weight", &MultiAimConstraint::weight)
        .field("constrainedObject", &MultiAimConstraint::constrainedObject)
        .field("source", &MultiAimConstraint::source)
        .field("maxAngle", &MultiAimConstraint::maxAngle);
}

}  // namespace rb
