/*
 * Turns the object about the world up axis endlessly, as each finished tween starts the next.
 */
#include "game/world/fans.h"

namespace rb {

void fans::start() { turn(); }

void fans::turn() {
    engine().tweens().rotateAround(object(), kWorldUp, rotation, time, false).onComplete([this] { turn(); });
}

}  // namespace rb
