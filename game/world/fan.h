#pragma once
// A ceiling or desk fan: turns about the world up axis without end, one
// step of `rotation` degrees every `time` seconds.
#include "engine/runtime/behaviour.h"

namespace rb {

class Fan : public Component {
public:
    float time = 0.f;      // seconds per turn step
    float rotation = 0.f;  // degrees per turn step

    void start() override;

private:
    void turn();
};

}  // namespace rb
