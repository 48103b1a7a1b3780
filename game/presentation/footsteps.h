#pragma once
// Footstep sounds for a running character: the sound manager's alternating
// footstep, once per stride while the character really moves, until the level is won.
#include "engine/runtime/behaviour.h"

namespace rb {

class PlayerController;
class Registry;

class Footsteps : public Component {
public:
    float interval = 0.3f;  // seconds per stride

    void start() override;
    void update() override;
    static void registerType(Registry& r);

private:
    Ref<PlayerController> m_player;
    float m_untilNext = 0.f;
    bool m_over = false;  // the level has been won
};

}  // namespace rb
