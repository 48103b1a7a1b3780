#pragma once
// Tells the level's virtual camera where the level is: the floor area of the
// static geometry (every box under `geometry`), widened by a margin, becomes
// the rig's confining area, so the view stays on the room instead of the
// void around it.
#include "engine/runtime/behaviour.h"

namespace rb {

class Registry;

class CameraBounds : public Component {
public:
    Ref<Transform> geometry;
    vec3 marginMin{0};  // added below the geometry's lowest x and z (negative widens)
    vec3 marginMax{0};  // added above its highest x and z

    void start() override;

    // The floor rectangle of every box renderer under `root`, corners in world
    // x and z; false when there is none.
    static bool boundsOf(const SceneObject& root, vec3& lo, vec3& hi);

    static void registerType(Registry& r);
};

}  // namespace rb
