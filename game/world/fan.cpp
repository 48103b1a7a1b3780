#include "game/world/fan.h"

namespace rb {

void Fan::start() { turn(); }

void Fan::turn() {
    engine().tweens().rotateAround(object(), kWorldUp, rotation, time, false).onComplete([this] { turn(); });
}

}  // namespace rb
