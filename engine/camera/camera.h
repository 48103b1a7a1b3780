#pragma once
// The camera the renderer draws from. Its pose is set each frame by the live
// VirtualCamera when there is one.
#include "engine/core/component.h"
#include "engine/core/math_types.h"

namespace rb {

class Registry;

class Camera : public Component {
public:
    float fieldOfView = 60.f;  // vertical, degrees
    float nearPlane = 0.1f;
    float farPlane = 200.f;
    Color background{0.2f, 0.22f, 0.26f, 1.f};

    // The camera of the running scene: the first active one tagged
    // "MainCamera", else the first active camera; nullptr when none.
    static Camera* main();

    // View and projection for a viewport of this aspect (width / height).
    glm::mat4 view() const;
    glm::mat4 projection(float aspect) const;

    static void registerType(Registry& r);
};

}  // namespace rb
