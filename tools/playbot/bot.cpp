#include "tools/playbot/bot.h"

#include <cmath>
#include <vector>

#include "engine/nav/nav_world.h"
#include "engine/runtime/engine.h"
#include "game/enemies/enemy_controller.h"
#include "game/flow/match_controller.h"
#include "game/player/player_controller.h"

namespace rb::playbot {

vec2 goalSeekingStick(Engine& engine) {
    PlayerController* p = PlayerController::instance.get();
    MatchController* gm = MatchController::instance.get();
    if (!p || !gm) return vec2(0.f);
    vec3 at = p->transform().position();
    vec3 goal = at;
    float best = 1e9f;
    if (!p->hasWeapon) {
        // The nearest gun that shows; with none showing, the nearest spawn spot to wait at.
        for (int pass = 0; pass < 2 && best > 1e8f; ++pass)
            for (auto& g : gm->spotGuns)
                if (g && (pass == 1 || g->activeInHierarchy())) {
                    float d = glm::length(g->transform().position() - at);
                    if (d < best) best = d, goal = g->transform().position();
                }
        if (!gm->spotGuns.empty() && best < 0.5f) return vec2(0.f);
    } else {
        for (auto& e : gm->enemies)
            if (e) {
                float d = glm::length(e->transform().position() - at);
                if (d < best) best = d, goal = e->transform().position();
            }
        // A target in the ring: stand and let the gun work. Inside the ring
        // without the permission (another enemy left it): step out and come back.
        if (p->canShoot) return vec2(0.f);
        if (best < 6.5f) goal = at + (at - goal);
    }
    if (best > 1e8f) return vec2(0.f);
    std::vector<vec3> corners;
    vec3 next = goal;
    // Along the navigation mesh: the first path corner that is not where we stand.
    if (engine.services().nav && engine.services().nav->findPath(at, goal, corners))
        for (const vec3& c : corners)
            if (glm::length(vec2(c.x - at.x, c.z - at.z)) > 0.3f) {
                next = c;
                break;
            }
    vec3 d = next - at;
    d.y = 0.f;
    if (glm::length(d) < 0.05f) return vec2(0.f);
    d = glm::normalize(d);
    // The controller walks along world (-stick.y, 0, stick.x).
    return vec2(std::round(d.z * 20.f) / 20.f, std::round(-d.x * 20.f) / 20.f);
}

vec2 RandomStick::at(double now) {
    if (now >= m_nextChange) {
        std::uniform_real_distribution<double> angle(0.0, 2.0 * M_PI), hold(0.4, 2.0);
        const double a = angle(m_rng);
        m_stick = vec2(float(std::cos(a)), float(std::sin(a)));
        m_nextChange = now + hold(m_rng);
    }
    return m_stick;
}

}  // namespace rb::playbot
