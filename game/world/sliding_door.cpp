#include "game/world/sliding_door.h"

#include "engine/physics/collider.h"
#include "engine/scene/type_builder.h"
#include "game/player/player_controller.h"
#include "game/shared/tags.h"

namespace rb {

void SlidingDoor::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag(tags::player)) return;
    if (!other.object().require<PlayerController>().haskey) return;
    if (x) slide(0);
    else if (z) slide(2);
}

void SlidingDoor::slide(int axis) {
    // From wherever the leaves are: every entry with the key opens them further.
    SceneObject& left = *leftdoor;
    SceneObject& right = *rightdoor;
    engine().tweens().moveAxis(left, axis, left.transform().position()[axis] + movement, Time);
    engine().tweens().moveAxis(right, axis, right.transform().position()[axis] - movement, Time);
}

void SlidingDoor::registerType(Registry& r) {
    TypeBuilder<SlidingDoor>(r, "Leveldoor")
        .field("x", &SlidingDoor::x)
        .field("z", &SlidingDoor::z)
        .field("movement", &SlidingDoor::movement)
        .field("Time", &SlidingDoor::Time)
        .field("leftdoor", &SlidingDoor::leftdoor)
        .field("rightdoor", &SlidingDoor::rightdoor);
}

}  // namespace rb
