#include "game/world/auto_destruct.h"

namespace rb {

void AutoDestruct::start() {
    time = engine().random().range(0.f, time);
    destroy(object(), time);
}

}  // namespace rb
