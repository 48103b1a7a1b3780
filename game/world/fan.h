#pragma once
// A ceiling or desk fan: turns about the world up axis without end, one
// step of `stepAngle` degrees every `stepTime` seconds.
#include "engine/runtime/behaviour.h"

namespace rb {

class Registry;

class Fan : public Component {
public:
    float stepTime = 0.f;   // seconds per turn step
    float stepAngle = 0.f;  // degrees per turn step

    void start() override;

    static void registerType(Registry& r);

private:
    void turn();
};

}  // namespace rb
