#include "game/world/ui_pulse.h"

#include "engine/scene/type_builder.h"
#include "engine/ui/rect_transform.h"

namespace rb {

void UiPulse::start() {
    rect = getComponent<RectTransform>();
    tween();
}

void UiPulse::tween() {
    // One pulse chain per element: a second call would stack swells on top of each other.
    if (pulsing) return;
    SceneObject& element = rect->object();
    pulsing = true;
    engine().tweens().scale(element, vec3(1.3f), time).setEase(Ease::Punch).onComplete([this] {
        pulsing = false;
        tween();
    });
}

void UiPulse::registerType(Registry& r) {
    TypeBuilder<UiPulse>(r, "TImerTween").field("time", &UiPulse::time).op("tween", &UiPulse::tween);
}

}  // namespace rb
