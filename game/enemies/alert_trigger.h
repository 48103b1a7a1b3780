#pragma once
// An alert mark near an enemy: when the player walks in, the marker turns to
// the camera, pops up, and shrinks away a second later.
#include "engine/runtime/behaviour.h"

namespace rb {

class SpriteRenderer;
class EnemyBody;
class Registry;

class AlertTrigger : public Component {
public:
    Ref<SpriteRenderer> alertSprite;  // its object starts at scale zero
    Ref<EnemyBody> enemy;
    bool innerCollider = false;

    void onTriggerEnter(Collider& other) override;
    static void registerType(Registry& r);

    static constexpr float kShownScale = 0.2f;
    static constexpr float kPopTime = 0.1f;
    static constexpr float kShownTime = 1.f;

private:
    void popUp();
    void shrinkAway();
};

}  // namespace rb
