#pragma once
// A placeholder component kept so older scenes still load; it does nothing.
#include "engine/core/core.h"

namespace rb {

class PlaceholderPhysicalAttacks : public Component {
public:
    void start() override {}
};

}  // namespace rb
