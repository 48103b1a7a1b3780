#pragma once
// A joystick that plays a level to its end: to the nearest gun showing (or
// spawn spot) while unarmed, then up to the nearest enemy, standing still while the ring lets the
// gun fire. Reads only what the level shows, so the same level and seed give
// the same play.
#include <cmath>
#include <vector>

#include "engine/core/services.h"
#include "engine/nav/nav_world.h"
#include "engine/runtime/engine.h"
#include "game/enemies/enemy_controller.h"
#include "game/flow/match_controller.h"
#include "game/player/player_controller.h"

namespace rb::test {

inline vec2 levelBotStick(Engine& engine) {
    PlayerController* p = PlayerController::instance.get();
    MatchController* gm = MatchController::instance.get();
    if (!p || !gm) return vec2(0.f);
    const vec3 at = p->transform().position();
    vec3 goal = at;
    float best = 1e9f;
    if (!p->hasWeapon) {
        // The nearest gun showing; with none, the nearest spawn spot to wait at
        // (the first push starts the level and its first gun).
        for (int pass = 0; pass < 2 && best > 1e8f; ++pass)
            for (auto& g : gm->spotGuns)
                if (g && (pass == 1 || g->activeInHierarchy())) {
                    float d = glm::length(g->transform().position() - at);
                    if (d < best) best = d, goal = g->transform().position();
                }
        if (best < 0.5f) return vec2(0.f);
    } else {
        if (p->canShoot) return vec2(0.f);
        for (auto& e : gm->enemies)
            if (e) {
                float d = glm::length(e->transform().position() - at);
                if (d < best) best = d, goal = e->transform().position();
            }
    }
    if (best > 1e8f) return vec2(0.f);
    std::vector<vec3> corners;
    vec3 next = goal;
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
    return vec2(d.z, -d.x);
}

}  // namespace rb::test
