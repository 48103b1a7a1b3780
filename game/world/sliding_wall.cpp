#include "game/world/sliding_wall.h"

#include "engine/runtime/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/tween/tween.h"

namespace rb {

void SlidingWall::start() { outLeg(); }

void SlidingWall::outLeg() {
    const int a = axis();
    if (a < 0) return;
    SceneObject& self = object();
    engine().tweens().moveAxis(self, a, self.transform().position()[a] + legDistance, legTime).onComplete([this] {
        backLeg();
    });
}

void SlidingWall::backLeg() {
    const int a = axis();
    if (a < 0) return;
    // The first leg went from the start to one end; from now on each leg
    // crosses the whole range at the same speed.
    if (!legsDoubled) {
        legsDoubled = true;
        legDistance *= 2.f;
        legTime *= 2.f;
    }
    SceneObject& self = object();
    engine().tweens().moveAxis(self, a, self.transform().position()[a] - legDistance, legTime).onComplete([this] {
        outLeg();
    });
}

void SlidingWall::registerType(Registry& r) {
    TypeBuilder<SlidingWall>(r, "WallMovements")
        .field("x", &SlidingWall::moveAlongX)
        .field("z", &SlidingWall::moveAlongZ)
        .field("Movement_value", &SlidingWall::legDistance)
        .field("movement_Time", &SlidingWall::legTime)
        .field("changed", &SlidingWall::legsDoubled);
}

}  // namespace rb
