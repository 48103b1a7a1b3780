#pragma once
// A UI element that pulses: a quick swell toward 1.3 times its size that
// springs back, again and again. The pulse starts on the element's first
// frame; `tween` can also be called by name from a scene binding.
#include "engine/runtime/behaviour.h"

namespace rb {

class RectTransform;
class Registry;

class UiPulse : public Component {
public:
    float pulseTime = 0.f;  // seconds per pulse

    void start() override;
    void pulse();

    static void registerType(Registry& r);

private:
    Ref<RectTransform> m_rect;
    bool m_pulsing = false;
};

}  // namespace rb
