#pragma once
// Vibration in a browser: navigator.vibrate (phones with a vibration motor;
// elsewhere the browser ignores it), counted by the base service as well.
#include "engine/core/services.h"

namespace rb {

class WebVibration : public Vibration {
public:
    WebVibration();
    void vibrate(int milliseconds) override;
};

}  // namespace rb
