#include "game/world/sliding_door.h"

#include "engine/physics/collider.h"
#include "engine/scene/type_builder.h"
#include "game/player/player_controller.h"
#include "game/shared/tags.h"

namespace rb {

void SlidingDoor::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag(tags::player)) return;
    if (!other.object().require<PlayerController>().hasKey) return;
    if (slideAlongX) slide(0);
    else if (slideAlongZ) slide(2);
}

void SlidingDoor::slide(int axis) {
    // From wherever the leaves are: every entry with the key opens them further.
    SceneObject& left = *leftLeaf;
    SceneObject& right = *rightLeaf;
    engine().tweens().moveAxis(left, axis, left.transform().position()[axis] + slideDistance, slideTime);
    engine().tweens().moveAxis(right, axis, right.transform().position()[axis] - slideDistance, slideTime);
}

void SlidingDoor::registerType(Registry& r) {
    TypeBuilder<SlidingDoor>(r, "Leveldoor")
        .field("x", &SlidingDoor::slideAlongX)
        .field("z", &SlidingDoor::slideAlongZ)
        .field("movement", &SlidingDoor::slideDistance)
        .field("Time", &SlidingDoor::slideTime)
        .field("leftdoor", &SlidingDoor::leftLeaf)
        .field("rightdoor", &SlidingDoor::rightLeaf);
}

}  // namespace rb
