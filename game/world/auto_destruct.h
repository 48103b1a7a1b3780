#pragma once
// Removes its object after a random delay between 0 and `time` seconds
// (impact effects, debris).
#include "engine/runtime/behaviour.h"

namespace rb {

class AutoDestruct : public Component {
public:
    float time = 0.f;  // scene: the longest delay; at set-up the drawn delay

    void start() override;
};

}  // namespace rb
