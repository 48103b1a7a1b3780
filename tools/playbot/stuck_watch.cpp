#include "tools/playbot/stuck_watch.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/player/player_controller.h"

namespace rb::playbot {

namespace {
// The probe stands this far above the feet, clear of the floor and its seams.
constexpr float kProbeLift = 0.1f;
}  // namespace

bool stickTowardOpenRoom(const PlayerController& player, vec2 stick) {
    // The controller walks along world (-stick.y, 0, stick.x).
    return openRoomAlong(player, vec3(-stick.y, 0.f, stick.x), kProbeDistance);
}

bool openRoomAlong(const PlayerController& player, vec3 dir, float distance) {
    if (glm::length(dir) < 1e-6f) return false;
    float radius = 0.4f, height = 1.9f;
    vec3 center(0.f, 0.95f, 0.f);
    if (auto* capsule = player.getComponent<CapsuleCollider>()) {
        radius = capsule->radius;
        height = capsule->height;
        center = capsule->center;
    }
    physics::RaycastHit hit;
    return !physics::capsuleCastLevel(player.transform().position() + center + vec3(0.f, kProbeLift, 0.f), radius,
                                      height, dir, distance, hit);
}

bool StuckWatch::look(double t, vec2 stick, const PlayerController& player) {
    const vec3 p = player.transform().position();
    // A stunned or swinging player stands still on purpose.
    const bool pushing = glm::length(stick) > kPushed && !player.stunned && !player.attacking;
    if (!pushing || m_since < 0 || glm::length(p - m_anchor) > kStuckDistance) {
        m_anchor = p;
        m_since = pushing ? t : -1;
        m_last = t;
        m_counted = 0;
        return false;
    }
    if (m_rule == StuckRule::AnyPush || stickTowardOpenRoom(player, stick)) m_counted += t - m_last;
    m_last = t;
    return m_counted >= kStuckSeconds;
}

}  // namespace rb::playbot
