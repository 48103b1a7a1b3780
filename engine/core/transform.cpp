/*
 * Keeps each object's pose local to its parent and works out world values on demand by climbing
 * the parent chain, so moving a parent needs no pass over its children. World setters convert
 * their argument into the parent's space and store only the local result. Each setter ends,
 * directly or through another, in touched(), which is how observers learn of a change.
 */
#include "engine/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/math.h"
#include "engine/core/scene_object.h"

namespace rb {

const LifeToken& Transform::lifeToken() const { return m_owner->lifeToken(); }

Transform* Transform::parent() const {
    SceneObject* p = m_owner->parent();
    return p ? &p->transform() : nullptr;
}

static uint64_t g_transformChanges = 0;

uint64_t Transform::changeCount() { return g_transformChanges; }

void Transform::touched() {
    ++m_version;
    ++g_transformChanges;
}

// The sum grows when this transform or an ancestor is touched: own count 1 under a parent at 3
// gives 4, and 5 after the parent moves.
uint64_t Transform::version() const {
    uint64_t v = m_version;
    for (Transform* p = parent(); p; p = p->parent()) v += p->m_version;
    return v;
}

void Transform::setLocalPosition(vec3 p) {
    m_localPos = p;
    touched();
}
void Transform::setLocalRotation(quat r) {
    m_localRot = glm::normalize(r);
    touched();
}
void Transform::setLocalScale(vec3 s) {
    m_localScale = s;
    touched();
}

glm::mat4 Transform::localToWorld() const {
    // Read right to left: scale, rotate, then translate. With scale 2, a 90 degree yaw and
    // position (5,0,0), local (1,0,0) becomes (5,0,-2).
    glm::mat4 m = glm::translate(glm::mat4(1.f), m_localPos) * glm::mat4_cast(m_localRot) *
                  glm::scale(glm::mat4(1.f), m_localScale);
    if (Transform* p = parent()) return p->localToWorld() * m;
    return m;
}

vec3 Transform::position() const {
    if (Transform* p = parent()) return p->transformPoint(m_localPos);
    return m_localPos;
}

quat Transform::rotation() const {
    if (Transform* p = parent()) return p->rotation() * m_localRot;
    return m_localRot;
}

// Multiplies scales axis by axis and ignores the rotations between levels.
vec3 Transform::lossyScale() const {
    vec3 s = m_localScale;
    for (Transform* p = parent(); p; p = p->parent()) s *= p->m_localScale;
    return s;
}

void Transform::setPosition(vec3 p) {
    // Under an unrotated parent at x 10 with scale 2, world x 14 is stored as 2.
    if (Transform* par = parent()) m_localPos = par->inverseTransformPoint(p);
    else m_localPos = p;
    touched();
}

void Transform::setRotation(quat r) {
    if (Transform* par = parent()) m_localRot = glm::normalize(glm::inverse(par->rotation()) * r);
    else m_localRot = glm::normalize(r);
    touched();
}

vec3 Transform::transformPoint(vec3 local) const { return vec3(localToWorld() * vec4(local, 1.f)); }

vec3 Transform::inverseTransformPoint(vec3 world) const { return vec3(worldToLocal() * vec4(world, 1.f)); }

glm::mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

vec3 Transform::eulerAngles() const { return toEuler(rotation()); }
void Transform::setEulerAngles(vec3 degrees) { setRotation(fromEuler(degrees)); }
vec3 Transform::localEulerAngles() const { return toEuler(m_localRot); }
void Transform::setLocalEulerAngles(vec3 degrees) { setLocalRotation(fromEuler(degrees)); }

void Transform::lookAt(vec3 worldPoint, vec3 up) { setRotation(lookRotation(worldPoint - position(), up)); }

void Transform::rotateAround(vec3 point, vec3 axis, float degrees) {
    quat q = angleAxis(degrees, axis);
    vec3 p = position();
    setPosition(point + q * (p - point));
    // setPosition leaves the rotation alone, so this still reads the old one.
    setRotation(q * rotation());
}

// Multiplying on the right turns about the object's own axes; on the left it would use the
// parent's.
void Transform::rotateLocal(vec3 axis, float degrees) { setLocalRotation(m_localRot * angleAxis(degrees, axis)); }

}  // namespace rb
