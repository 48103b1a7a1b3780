#pragma once
// A development aid: a short red ray along `originpoint`'s forward axis,
// redrawn every frame, visible only in the debug overlay.
#include "engine/core/core.h"

namespace rb {

class Registry;

class DebugRay : public Component {
public:
    Ref<Transform> originpoint;

    void update() override;

    static void registerType(Registry& r);
};

}  // namespace rb
