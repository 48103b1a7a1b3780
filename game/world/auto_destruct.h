#pragma once
// Removes its object after a random delay between 0 and `delay` seconds
// (impact effects, debris).
#include "engine/runtime/behaviour.h"

namespace rb {

class Registry;

class AutoDestruct : public Component {
public:
    float delay = 0.f;  // scene: the longest delay; at set-up the drawn delay

    void start() override;

    static void registerType(Registry& r);
};

}  // namespace rb
