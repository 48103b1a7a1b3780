#pragma once
// The level key: bobs where it was dropped; the player's touch gives him the
// key, unlocks the television, chimes, and sends the key flying to the
// collecting point, where it disappears.
#include "engine/runtime/behaviour.h"

namespace rb {

class Registry;
class Television;

class LevelKey : public Component {
public:
    float bobAmplitude = 0.f;  // scene: size of the bob
    float bobSpeed = 0.f;      // scene: rate of the bob
    vec3 restPoint{0.f};       // the bobbing rest point (it drifts with the bob)
    Ref<Television> television;
    Ref<Transform> collectingPoint;

    void start() override;
    void fixedUpdate() override;
    void onTriggerEnter(Collider& other) override;

    // How long the collected key takes to reach the collecting point.
    static constexpr float kFlightTime = 0.65f;

    static void registerType(Registry& r);

private:
    bool m_collected = false;  // a flying key cannot be collected twice
};

}  // namespace rb
