#pragma once
// A placeholder component kept so older scenes still load; it does nothing.
#include "engine/runtime/behaviour.h"

namespace rb {

class PlaceholderPhysicalAttacks : public Component {
public:
    void start() override {}
};

}  // namespace rb
