#pragma once
// The on-ground arrow: follows the player at a fixed offset, lies flat and
// points at the match controller's target marker; it hides while it is
// closer to the marker than `hideDistance`.
#include "engine/runtime/behaviour.h"

namespace rb {

class MatchController;
class Registry;
class SpriteRenderer;

class TargetArrow : public Component {
public:
    Ref<Transform> playerTransform;
    quat lookRotationOffset{1, 0, 0, 0};  // applied in the look rotation's frame
    float hideDistance = 0.f;

    void start() override;
    void update() override;

    static void registerType(Registry& r);

private:
    Ref<MatchController> m_match;
    vec3 m_playerOffset{0.f};  // arrow position minus player position at set-up
    Ref<SpriteRenderer> m_sprite;
};

}  // namespace rb
