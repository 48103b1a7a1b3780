#pragma once
// Whether the player is stuck as a player would say it: he holds the stick
// toward open room (an upright capsule of his size, moved kProbeDistance along
// the stick, meets none of the level's fixed geometry) and does not get
// anywhere. Pushing into a wall or a corner is not being stuck, so that time
// neither counts nor starts the watch again; letting go of the stick, a stun,
// a swing or getting away does.
#include "engine/core/math_types.h"

namespace rb {
class PlayerController;
}

namespace rb::playbot {

// Stick pushed this far, player neither stunned nor swinging and no further
// than kStuckDistance from where he was for kStuckSeconds of pushing: stuck.
constexpr float kPushed = 0.5f;
constexpr float kStuckDistance = 0.3f;
constexpr double kStuckSeconds = 5.0;
constexpr float kProbeDistance = 0.5f;

enum class StuckRule {
    OpenRoom,  // only time spent pushing toward open room counts
    AnyPush,   // any push counts, into a wall too
};

// Whether the player's capsule can go kProbeDistance along the stick.
bool stickTowardOpenRoom(const PlayerController& player, vec2 stick);
// Whether it can go `distance` along the world direction `dir` (on the floor).
bool openRoomAlong(const PlayerController& player, vec3 dir, float distance);

class StuckWatch {
public:
    explicit StuckWatch(StuckRule rule = StuckRule::OpenRoom) : m_rule(rule) {}
    // Called at each look at the player, `t` in unscaled seconds. True at the
    // first look at which the player is stuck; since() is when it began.
    bool look(double t, vec2 stick, const PlayerController& player);
    double since() const { return m_since; }

private:
    StuckRule m_rule;
    vec3 m_anchor{0.f};
    double m_since = -1;  // when the watched stretch began; -1: no stretch
    double m_last = 0;
    double m_counted = 0;  // seconds of the stretch that count
};

}  // namespace rb::playbot
