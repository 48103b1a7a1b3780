#pragma once
// A character that takes a hit flashes white for a moment, so the player
// sees who was hit, whatever else is going on.
#include "engine/runtime/behaviour.h"

namespace rb {

class Registry;

class HitFlash : public Component {
public:
    float duration = 0.18f;  // seconds from full white back to the figure's colours

    void start() override;
    void update() override;

    static void registerType(Registry& r);

private:
    int m_lastHitPoints = 0;
    float m_left = 0.f;
};

}  // namespace rb
