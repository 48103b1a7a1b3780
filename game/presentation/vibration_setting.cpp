/*
 * Keeps the vibration choice in the preferences: start reads it, a toggle flips and stores it, and
 * both hand the result to one routine that sets the service and repaints the switch. The component
 * holds no copy of the state, so each toggle reads the stored value afresh.
 */
#include "game/presentation/vibration_setting.h"

#include "engine/core/services.h"
#include "engine/platform/preferences.h"
#include "engine/runtime/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"

namespace rb {

namespace {
constexpr const char* kKey = "vibrate";
}

void VibrationSetting::start() { apply(engine().prefs().getInt(kKey, 1) != 0, false); }

void VibrationSetting::toggle() {
    // A missing key reads as 1, so the first toggle ever stores 0. The default must match the one
    // in start.
    const bool on = engine().prefs().getInt(kKey, 1) == 0;
    engine().prefs().setInt(kKey, on ? 1 : 0);
    apply(on, true);
}

void VibrationSetting::apply(bool on, bool animate) {
    engine().services().vibration->enabled = on;
    Image& k = require(knob.get(), "knob");
    const float x = on ? -99.f : 95.f;  // the sound switch's places
    if (animate) {
        engine().tweens().moveLocalAxis(k.object(), 0, x, 0.1f).setRealTime().setEase(on ? Ease::OutCirc : Ease::InCirc);
    } else {
        // Placed at once when the level begins; only x changes, so the scene's y and z stay.
        vec3 p = k.transform().localPosition();
        p.x = x;
        k.transform().setLocalPosition(p);
    }
    if (SceneObject* holder = k.object().parent())
        if (Image* back = holder->getComponent<Image>()) back->color = on ? Color(0, 1, 0, 1) : Color(1, 0, 0, 1);
    const Color lit(0, 0, 0, 1), dim(0.5f, 0.5f, 0.5f, 1);
    if (Image* i = onIcon.get()) i->color = on ? lit : dim;
    if (Image* i = offIcon.get()) i->color = on ? dim : lit;
}

void VibrationSetting::registerType(Registry& r) {
    TypeBuilder<VibrationSetting>(r, "VibrationSetting")
        .field("knob", &VibrationSetting::knob)
        .field("onIcon", &VibrationSetting::onIcon)
        .field("offIcon", &VibrationSetting::offIcon)
        .op("vibrationtoggle", &VibrationSetting::toggle);
}

}  // namespace rb
