#include "game/world/television.h"

namespace rb {

void Television::unlock() {
    unlocked->setActive(true);
    locked->setActive(false);
}

}  // namespace rb
