#include "game/world/ui_pulse.h"

#include "engine/runtime/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"

namespace rb {

void UiPulse::start() {
    m_rect = getComponent<RectTransform>();
    pulse();
}

void UiPulse::pulse() {
    // One pulse chain per element: a second call would stack swells on top of each other.
    if (m_pulsing) return;
    SceneObject& element = m_rect->object();
    m_pulsing = true;
    engine().tweens().scale(element, vec3(1.3f), pulseTime).setEase(Ease::Punch).onComplete([this] {
        m_pulsing = false;
        pulse();
    });
}

void UiPulse::registerType(Registry& r) {
    TypeBuilder<UiPulse>(r, "TImerTween").field("time", &UiPulse::pulseTime).op("tween", &UiPulse::pulse);
}

}  // namespace rb
