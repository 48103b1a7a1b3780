#pragma once
// A marker scenes still carry; it has no behaviour.
#include "engine/runtime/behaviour.h"

namespace rb {

class Registry;

class PlaceholderBatMarker : public Component {
public:
    static void registerType(Registry& r);
};

}  // namespace rb
