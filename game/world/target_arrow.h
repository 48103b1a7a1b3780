#pragma once
// The on-ground arrow: follows the player at a fixed offset, lies flat and
// points at the match controller's target marker; it hides while it is
// closer to the marker than `distancethreshold`.
#include "engine/runtime/behaviour.h"

namespace rb {

class MatchController;
class SpriteRenderer;

class TargetArrow : public Component {
public:
    Ref<Transform> player;
    quat offsettolookat{1, 0, 0, 0};  // applied in the look rotation's frame
    float distancethreshold = 0.f;

    void start() override;
    void update() override;

private:
    Ref<MatchController> gm;
    vec3 offset{0.f};  // arrow position minus player position at set-up
    Ref<SpriteRenderer> sprite;
};

}  // namespace rb
