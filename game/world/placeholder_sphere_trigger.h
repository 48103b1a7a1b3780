#pragma once
// A placeholder component kept so older scenes still load; it does nothing.
#include "engine/runtime/behaviour.h"

namespace rb {

class Registry;

class PlaceholderSphereTrigger : public Component {
public:
    void start() override {}

    static void registerType(Registry& r);
};

}  // namespace rb
