#pragma once
// The camera moves the rules of the game ask for; the camera effects
// (presentation) make them. Reached through this slot, named as the camera
// effects' own ("CameraShake._instance").
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/shared/instance.h"

namespace rb {

class CameraCues : public Component {
public:
    static inline Ref<CameraCues> instance = instanceSlot<CameraCues>("CameraShake._instance");

    virtual void shake() = 0;
    virtual void smashZoom() = 0;
    virtual void zoomBackOut() = 0;
    // A short push of the view by `push` (world units) that dies away at once.
    virtual void kick(vec3 push) = 0;
};

}  // namespace rb
