#pragma once
// Marks an object (furniture) to be cut out of the navigation mesh. The box
// `center`/`size` is in the object's local space; by default the footprint of
// the object's colliders is used. Cut-outs are made when the mesh is built.
//
// A gate (a door's obstacle, set by code before the mesh is built) is not cut
// out: its place stays part of the mesh but nobody may walk there while the
// obstacle is enabled. Disabling it opens the way at once, enabling it closes
// it again, without building the mesh anew.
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
    bool gate = false;  // not a stored field: the component that owns the passage sets it

    void onEnable() override;
    void onDisable() override;

    static void registerType(Registry& r);
};

}  // namespace rb
