#pragma once
// A coloured UI image: a plain or rounded rectangle, a circle or a named
// icon, optionally filled only in part (radial or bar fills for timers).
#include <string>

#include "engine/core/component.h"
#include "engine/core/math_types.h"

namespace rb {

class Registry;

class Image : public Component {
public:
    enum class FillMethod { None, Radial, Horizontal, Vertical };

    Color color{1, 1, 1, 1};
    std::string sprite = "rect";  // rect, round, circle, ring, knob, hand, or an icon name
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.f;  // 0..1, used unless fillMethod is None
    bool fillClockwise = true;
    int fillOrigin = 0;         // radial: 0 top, 1 right, 2 bottom, 3 left; bars: 0 left/bottom
    bool raycastTarget = true;  // can take pointer presses for a Button on the same object

    static void registerType(Registry& r);
};

}  // namespace rb
