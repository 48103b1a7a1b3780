#pragma once
// A pulsing highlight: grows by `growthFactor`, shrinks back, and so on while the
// object lives.
#include "engine/runtime/behaviour.h"

namespace rb {

class Registry;

class PulsingHighlight : public Component {
public:
    float halfPulseTime = 0.f;  // seconds per half pulse
    float growthFactor = 1.f;   // growth factor

    void start() override;

    static void registerType(Registry& r);

private:
    void grow();
    void shrink();
};

}  // namespace rb
