#pragma once
// The level key: bobs where it was dropped; the player's touch gives him the
// key, unlocks the television, chimes, and sends the key flying to the
// collecting point, where it disappears.
#include "engine/runtime/behaviour.h"

namespace rb {

class Television;

class LevelKey : public Component {
public:
    float amplitude = 0.f;  // scene: size of the bob
    float speed = 0.f;      // scene: rate of the bob
    vec3 target{0.f};       // the bobbing rest point (it drifts with the bob)
    Ref<Television> television;
    Ref<Transform> Collecting_position;

    void start() override;
    void fixedUpdate() override;
    void onTriggerEnter(Collider& other) override;

    // How long the collected key takes to reach the collecting point.
    static constexpr float kFlightTime = 0.65f;

private:
    bool collected = false;  // a flying key cannot be collected twice
};

}  // namespace rb
