#pragma once
// The settings panel's vibration switch: the phone buzzes on the player's
// hits unless it is off. Stored as "vibrate" (1 on, 0 off; missing counts as
// on), restored into the vibration service when the level begins, and
// drawn like the sound switch: knob left and green while on, right and red
// while off.
#include "engine/runtime/behaviour.h"

namespace rb {

class Registry;
class Image;

class VibrationSetting : public Component {
public:
    Ref<Image> knob;  // its parent carries the switch's background
    Ref<Image> onIcon;   // black while on, grey while off
    Ref<Image> offIcon;  // the other way round

    void start() override;
    // Bound to the switch.
    void toggle();

    static void registerType(Registry& r);

private:
    void apply(bool on, bool animate);
};

}  // namespace rb
