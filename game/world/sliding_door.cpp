#include "game/world/sliding_door.h"

#include "engine/core/math.h"
#include "engine/core/services.h"
#include "engine/nav/nav_mesh_obstacle.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/collider.h"
#include "engine/runtime/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/tween/tween.h"
#include "game/player/player_controller.h"
#include "game/shared/tags.h"

namespace rb {

void SlidingDoor::awake() {
    // Before the level's mesh is built (at the first walk or query, after every
    // awake): the passage goes into it as a gate, not a hole.
    if (auto* passage = object().getComponent<NavMeshObstacle>(); passage && !passage->gate) {
        passage->gate = true;
        if (auto* nav = engine().services().nav.get(); nav && nav->hasMesh()) nav->markDirty();
    }
}

void SlidingDoor::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag(tags::player)) return;
    if (!other.object().require<PlayerController>().hasKey) return;
    if (slideAlongX) slide(0);
    else if (slideAlongZ) slide(2);
}

void SlidingDoor::slide(int axis) {
    // From wherever the leaves are: every entry with the key opens them further.
    // The axis is the door's own, so a door turned in the level opens along its
    // leaves instead of sliding them into each other.
    vec3 local(0.f);
    local[axis] = 1.f;
    const vec3 along = rotate(transform().rotation(), local) * slideDistance;
    SceneObject& left = *leftLeaf;
    SceneObject& right = *rightLeaf;
    engine().tweens().move(left, left.transform().position() + along, slideTime);
    engine().tweens().move(right, right.transform().position() - along, slideTime).onComplete([this] { opened(); });
}

void SlidingDoor::opened() {
    if (m_open) return;
    m_open = true;
    if (auto* passage = object().getComponent<NavMeshObstacle>()) passage->setEnabled(false);
}

namespace {
// The two leaves slide apart: one object named twice, or the door itself as
// a leaf, opens nothing.
std::string auditLeaves(const SlidingDoor& d) {
    const SceneObject* left = d.leftLeaf.get();
    const SceneObject* right = d.rightLeaf.get();
    if (left && left == right) return "leftdoor and rightdoor are the same object '" + left->path() + "'";
    if (left == &d.object() || right == &d.object())
        return "a leaf is the door's own object: the trigger slides away with it";
    if (!d.slideAlongX && !d.slideAlongZ) return "neither x nor z is set: the leaves never move";
    return "";
}
}  // namespace

void SlidingDoor::registerType(Registry& r) {
    TypeBuilder<SlidingDoor>(r, "Leveldoor")
        .needs({"leftdoor", "rightdoor"})
        .audit("leftdoor", &auditLeaves)
        .field("x", &SlidingDoor::slideAlongX)
        .field("z", &SlidingDoor::slideAlongZ)
        .field("movement", &SlidingDoor::slideDistance)
        .field("Time", &SlidingDoor::slideTime)
        .field("leftdoor", &SlidingDoor::leftLeaf)
        .field("rightdoor", &SlidingDoor::rightLeaf);
}

}  // namespace rb
