#pragma once
// A footprint: fades its sprite out with a little spring and removes itself.
#include "engine/runtime/behaviour.h"

namespace rb {

class Registry;

class Footprint : public Component {
public:
    void start() override;

    static constexpr float kFadeTime = 1.8f;

    static void registerType(Registry& r);
};

}  // namespace rb
