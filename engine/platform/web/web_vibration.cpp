#include "engine/platform/web/web_vibration.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

namespace rb {

// Only a touch screen counts as a phone: the game vibrates on hits there.
WebVibration::WebVibration() {
    isMobile = EM_ASM_INT({ return navigator.maxTouchPoints > 0 ? 1 : 0; }) != 0;
}

void WebVibration::vibrate(int milliseconds) {
    Vibration::vibrate(milliseconds);
    emscripten_vibrate(milliseconds);
}

}  // namespace rb
