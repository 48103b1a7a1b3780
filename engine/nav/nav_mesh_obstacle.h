#pragma once
// Marks an object (furniture) to be cut out of the navigation mesh. The box
// `center`/`size` is in the object's local space; by default the footprint of
// the object's colliders is used. Cut-outs are made when the mesh is built.
#include "engine/core/component.h"
#include "engine/core/math_types.h"

namespace rb {

class Registry;

class NavMeshObstacle : public Component {
public:
    bool useColliderBounds = true;  // cut the collider bounds rather than center/size
    vec3 center{0.f};
    vec3 size{1.f, 1.f, 1.f};
    bool carve = true;

    void onEnable() override;
    void onDisable() override;

    static void registerType(Registry& r);
};

}  // namespace rb
