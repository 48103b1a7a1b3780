#include "game/world/pulsing_highlight.h"

namespace rb {

void PulsingHighlight::start() { grow(); }

void PulsingHighlight::grow() {
    SceneObject& self = object();
    engine().tweens().scale(self, self.transform().localScale() * scale, time).onComplete([this] { shrink(); });
}

void PulsingHighlight::shrink() {
    SceneObject& self = object();
    engine().tweens().scale(self, self.transform().localScale() / scale, time).onComplete([this] { grow(); });
}

}  // namespace rb
