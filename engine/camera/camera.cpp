/*
 * Picks the scene's camera and builds the view and projection matrices a renderer needs from its
 * transform and lens fields.
 */
#include "engine/camera/camera.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine_context.h"
#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/scene/type_builder.h"

namespace rb {

Camera* Camera::main() {
    EngineContext* e = EngineContext::currentOrNull();
    Scene* s = e ? e->activeScene() : nullptr;
    if (!s) return nullptr;
    Camera* first = nullptr;
    // An untagged camera is only remembered, since a tagged one may still follow; disabled cameras
    // are passed over even when tagged.
    for (Camera* c : s->findObjectsOfType<Camera>()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->object().compareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

glm::mat4 Camera::view() const {
    // The engine's frame is left-handed (+z forward); GL looks down -z, so
    // the view flips z after undoing the camera's pose.
    const Transform& t = transform();
    // Scale is left out, so a scaled object does not distort the view. For an unrotated camera at
    // the origin, a point at z = 5 ends at z = -5, in front for GL.
    glm::mat4 world = glm::translate(glm::mat4(1.f), t.position()) * glm::mat4_cast(t.rotation());
    glm::mat4 flip = glm::scale(glm::mat4(1.f), vec3(1, 1, -1));
    return flip * glm::inverse(world);
}

glm::mat4 Camera::projection(float aspect) const {
    // An aspect of zero or less falls back to 1, as glm::perspective divides by it.
    return glm::perspective(fieldOfView * kDeg2Rad, aspect > 0.f ? aspect : 1.f, nearPlane, farPlane);
}

void Camera::registerType(Registry& r) {
    TypeBuilder<Camera>(r, "Camera")
        .field("fieldOfView", &Camera::fieldOfView)
        .field("nearPlane", &Camera::nearPlane)
        .field("farPlane", &Camera::farPlane)
        .field("background", &Camera::background);
}

}  // namespace rb
