#include "game/world/sliding_wall.h"

#include "engine/scene/type_builder.h"

namespace rb {

void SlidingWall::start() { outLeg(); }

void SlidingWall::outLeg() {
    const int a = axis();
    if (a < 0) return;
    SceneObject& self = object();
    engine()
        .tweens()
        .moveAxis(self, a, self.transform().position()[a] + Movement_value, movement_Time)
        .onComplete([this] { backLeg(); });
}

void SlidingWall::backLeg() {
    const int a = axis();
    if (a < 0) return;
    // The first leg went from the start to one end; from now on each leg
    // crosses the whole range at the same speed.
    if (!changed) {
        changed = true;
        Movement_value *= 2.f;
        movement_Time *= 2.f;
    }
    SceneObject& self = object();
    engine()
        .tweens()
        .moveAxis(self, a, self.transform().position()[a] - Movement_value, movement_Time)
        .onComplete([this] { outLeg(); });
}

void SlidingWall::registerType(Registry& r) {
    TypeBuilder<SlidingWall>(r, "WallMovements")
        .field("x", &SlidingWall::x)
        .field("z", &SlidingWall::z)
        .field("Movement_value", &SlidingWall::Movement_value)
        .field("movement_Time", &SlidingWall::movement_Time)
        .field("changed", &SlidingWall::changed);
}

}  // namespace rb
