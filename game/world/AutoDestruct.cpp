/*
 * Destroys its object after a random delay between zero and `time`.
 */
#include "game/world/AutoDestruct.h"

namespace rb {

void AutoDestruct::start() {
    time = engine().random().range(0.f, time);
    destroy(object(), time);
}

}  // namespace rb
