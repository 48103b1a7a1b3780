#pragma once
// A development aid: a short red ray along `origin`'s forward axis,
// redrawn every frame, visible only in the debug overlay.
#include "engine/runtime/behaviour.h"

namespace rb {

class Registry;

class DebugRay : public Component {
public:
    Ref<Transform> origin;

    void update() override;

    static void registerType(Registry& r);
};

}  // namespace rb
