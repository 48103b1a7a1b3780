#include "tools/playbot/bot.h"

#include <cmath>
#include <vector>

#include "engine/core/services.h"
#include "engine/nav/nav_world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/engine.h"
#include "game/enemies/enemy_body.h"
#include "game/flow/match_controller.h"
#include "game/player/player_controller.h"
#include "game/world/bat_pickup.h"
#include "game/world/level_key.h"

namespace rb::playbot {

namespace {

// The stick that walks the player from `at` towards `goal`.
vec2 stickTowards(Engine& engine, vec3 at, vec3 goal) {
    vec3 d;
    if (!headingAlongMesh(engine, at, goal, d)) return vec2(0.f);
    // The controller walks along world (-stick.y, 0, stick.x).
    return vec2(std::round(d.z * 20.f) / 20.f, std::round(-d.x * 20.f) / 20.f);
}

float flatDistance(vec3 a, vec3 b) { return glm::length(vec2(a.x - b.x, a.z - b.z)); }

}  // namespace

bool headingAlongMesh(Engine& engine, vec3 at, vec3 goal, vec3& heading) {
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
    if (glm::length(d) < 0.05f) return false;
    heading = glm::normalize(d);
    return true;
}

namespace {

// Whether the mesh leads from `at` to `goal` (not only up to a closed door),
// and whether in a straight line (no wall, pillar or closed door between).
// The bot asks the mesh, never the physics: a query of the physics brings its
// bodies up to date, and the bot must not change the run it plays.
bool reachable(Engine& engine, vec3 at, vec3 goal, bool straight = false) {
    std::vector<vec3> corners;
    return engine.services().nav && engine.services().nav->findPath(at, goal, corners) &&
           flatDistance(corners.back(), goal) < 1.f && (!straight || corners.size() <= 2);
}

}  // namespace

vec2 goalSeekingStick(Engine& engine) {
    PlayerController* p = PlayerController::instance.get();
    MatchController* gm = MatchController::instance.get();
    if (!p || !gm) return vec2(0.f);
    const vec3 at = p->transform().position();
    Scene& scene = p->object().scene();
    vec3 goal = at;
    float best = 1e9f;
    auto consider = [&](vec3 where) {
        float d = flatDistance(where, at);
        if (d < best) best = d, goal = where;
    };
    // A key lying about opens the doors: take it first.
    if (LevelKey* key = scene.findObjectOfType<LevelKey>(); key && !p->hasKey)
        return stickTowards(engine, at, key->transform().position());
    using W = PlayerController::Weapon;
    if (!p->hasWeapon) {
        // The nearest weapon that shows: a spot gun, a bat, a piece of furniture.
        for (auto& g : gm->spotGuns)
            if (g && g->activeInHierarchy()) consider(g->transform().position());
        for (BatPickup* b : scene.findObjectsOfType<BatPickup>())
            if (b->meshRenderer && b->meshRenderer->enabled()) consider(b->transform().position());
        for (auto& f : gm->furnitureWeapons)
            if (f && f->activeInHierarchy() && f->require<MeshRenderer>().enabled())
                consider(f->transform().position());
        // None showing: wait at the nearest spawn spot.
        if (best > 1e8f) {
            for (auto& g : gm->spotGuns)
                if (g) consider(g->transform().position());
            if (best < 0.5f) return vec2(0.f);
        }
    } else {
        // The nearest enemy the player can walk to; any, when none can be reached.
        for (auto& e : gm->enemies)
            if (e && reachable(engine, at, e->transform().position())) consider(e->transform().position());
        for (auto& e : gm->enemies)
            if (e && best > 1e8f) consider(e->transform().position());
        if (best > 1e8f) return vec2(0.f);
        if (p->heldWeapon == W::Gun || p->heldWeapon == W::Rifle) {
            // A target in the ring and in the line of fire: stand and let the gun
            // work. Inside the ring without the permission (another enemy left
            // it): step out and come back.
            const Transform* target = p->aimedAt();
            if (p->canShoot && target && reachable(engine, at, target->position(), true)) return vec2(0.f);
            if (best < 6.5f && reachable(engine, at, goal, true)) goal = at + (at - goal);
        } else if (best < 1.0f) {
            return vec2(0.f);  // a bat or furniture: close enough, the swing is automatic
        }
    }
    if (best > 1e8f) return vec2(0.f);
    return stickTowards(engine, at, goal);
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
