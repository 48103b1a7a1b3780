/*
 * Keeps the level's virtual camera inside the room. start() has boundsOf() gather a world-space
 * box from the box-shaped meshes under geometry, offsets it by the margins and hands it to the
 * rig, then sets the rig's fit scale once.
 */
#include "game/presentation/camera_bounds.h"

#include <algorithm>

#include "engine/camera/virtual_camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/type_builder.h"
#include "game/presentation/camera_effects.h"

namespace rb {

namespace {
void grow(const SceneObject& o, vec3& lo, vec3& hi, bool& any) {
    if (const MeshRenderer* m = o.getComponent<MeshRenderer>(); m && m->shape == "box") {
        glm::mat4 world = o.transform().localToWorld();
        for (int i = 0; i < 8; ++i) {
            // The bits of i choose the signs, so i = 5 gives (1, -1, 1). All eight corners are
            // transformed because a rotated box can have its world extremes at any of them.
            vec3 corner = m->offset + 0.5f * m->size * vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
            vec3 p = vec3(world * glm::vec4(corner, 1.f));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        any = true;
    }
    for (const SceneObject* c : o.children()) grow(*c, lo, hi, any);
}
}  // namespace

bool CameraBounds::boundsOf(const SceneObject& root, vec3& lo, vec3& hi) {
    // Starts inside out so that the first corner replaces both limits; if the result is false they
    // hold no usable box.
    lo = vec3(1e30f);
    hi = vec3(-1e30f);
    bool any = false;
    grow(root, lo, hi, any);
    return any;
}

void CameraBounds::start() {
    VirtualCamera& rig = object().require<VirtualCamera>();
    vec3 lo, hi;
    if (!boundsOf(require(geometry.get(), "geometry").object(), lo, hi)) return;  // nothing to fit: the rig roams free
    rig.confine = true;
    // The margins are added on both sides, so a negative marginMin moves the lower limit outwards.
    rig.confineMin = lo + marginMin;
    rig.confineMax = hi + marginMax;
    // Once per level: a room larger than the play view backs the rig off,
    // whatever offset the zoom tweens set later.
    rig.fitScale = rig.fitFactor(CameraEffects::kPlayOffset, CameraEffects::kPlayFieldOfView);
}

void CameraBounds::registerType(Registry& r) {
    TypeBuilder<CameraBounds>(r, "CameraBounds")
        .field("geometry", &CameraBounds::geometry)
        .field("marginMin", &CameraBounds::marginMin)
        .field("marginMax", &CameraBounds::marginMax);
}

}  // namespace rb
