#pragma once
// Position, rotation and scale of one scene object, local to its parent.
#include "engine/core/math_types.h"
#include "engine/core/ref.h"

namespace rb {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : m_owner(&owner) {}

    SceneObject& object() const { return *m_owner; }
    const LifeToken& lifeToken() const;

    vec3 localPosition() const { return m_localPos; }
    quat localRotation() const { return m_localRot; }
    vec3 localScale() const { return m_localScale; }
    void setLocalPosition(vec3 p);
    void setLocalRotation(quat r);
    void setLocalScale(vec3 s);

    vec3 position() const;
    quat rotation() const;
    void setPosition(vec3 p);
    void setRotation(quat r);
    vec3 lossyScale() const;

    vec3 forward() const { return rotation() * vec3(0, 0, 1); }
    vec3 up() const { return rotation() * vec3(0, 1, 0); }
    vec3 right() const { return rotation() * vec3(1, 0, 0); }
    vec3 eulerAngles() const;
    void setEulerAngles(vec3 degrees);
    vec3 localEulerAngles() const;
    void setLocalEulerAngles(vec3 degrees);
    // Turn the forward axis towards a world point, with world up.
    void lookAt(vec3 worldPoint, vec3 up = kWorldUp);
    // Rotate about a world axis through a world point.
    void rotateAround(vec3 point, vec3 axis, float degrees);
    // Rotate by degrees about an axis given in local space.
    void rotateLocal(vec3 axis, float degrees);

    Transform* parent() const;
    glm::mat4 localToWorld() const;
    vec3 transformPoint(vec3 local) const;
    vec3 inverseTransformPoint(vec3 world) const;
    // The inverse of localToWorld(): for many points at one pose, the same
    // answers as inverseTransformPoint at the cost of one inversion.
    glm::mat4 worldToLocal() const;

    // Bumped on every change of this transform or an ancestor's; services
    // (physics bodies, renderers) compare it to skip unchanged objects.
    uint64_t version() const;
    // Count of transform changes anywhere, so a service can tell at once that
    // nothing moved since it last looked.
    static uint64_t changeCount();

private:
    friend class SceneObject;
    void touched();
    SceneObject* m_owner;
    vec3 m_localPos{0.f};
    quat m_localRot{1, 0, 0, 0};
    vec3 m_localScale{1.f};
    uint64_t m_version = 1;
};

}  // namespace rb
