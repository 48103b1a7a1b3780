#pragma once
// A development aid: a short red ray along `originpoint`'s forward axis,
// redrawn every frame, visible only in the debug overlay.
#include "engine/runtime/behaviour.h"

namespace rb {

class DebugRay : public Component {
public:
    Ref<Transform> originpoint;

    void update() override;
};

}  // namespace rb
