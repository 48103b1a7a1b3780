#pragma once
// The shooting-range ring says "in range" by its shape as well as its hue:
// drawn thick while it shows green (a target inside, the gun fires), thin
// while it shows red, so players who cannot tell the two colours apart see
// the difference too.
#include "engine/runtime/behaviour.h"

namespace rb {

class Registry;

class RangeCue : public Component {
public:
    float idleThickness = 0.04f;  // of the ring's radius
    float readyThickness = 0.11f;

    void lateUpdate() override;

    static void registerType(Registry& r);
};

}  // namespace rb
