#pragma once
// A pulsing highlight: grows by `scale`, shrinks back, and so on while the
// object lives.
#include "engine/runtime/behaviour.h"

namespace rb {

class PulsingHighlight : public Component {
public:
    float time = 0.f;   // seconds per half pulse
    float scale = 1.f;  // growth factor

    void start() override;

private:
    void grow();
    void shrink();
};

}  // namespace rb
