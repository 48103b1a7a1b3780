#include "game/enemies/keep_distance.h"

#include "engine/nav/nav_mesh_agent.h"
#include "engine/runtime/engine.h"
#include "game/enemies/enemy_body.h"
#include "game/enemies/enemy_sight.h"
#include "game/weapons/shooter.h"
#include "game/weapons/weapon_table.h"

namespace rb {

namespace {
// How near its goal the agent stops while keeping its distance: close, since
// the goals are a step or two away.
constexpr float kStopping = 0.3f;
// It turns to the player much faster than it turns to its way, so it throws
// at him while it backs off.
constexpr float kFacingRate = 10.f;
}  // namespace

void KeepDistance::start(EnemyBody& body) {
    m_unarmed.start(body);
    if (startWith.empty() || body.hasWeapon) return;
    body.require<Shooter>().bulletCount = ammo;
    body.arm(weapons::named(startWith));
}

void KeepDistance::think(EnemyBody& body) {
    if (!body.hasWeapon) {
        m_unarmed.think(body);
        return;
    }
    if (!body.playerTransform) return;  // the player is dead: nobody left to keep away from
    if (body.sight->playerInSight) body.facePlayer(kFacingRate);
    const double now = body.engine().time().time;
    if (now < m_nextThought) return;
    m_nextThought = now + rethinkSeconds;
    keepDistance(body);
}

void KeepDistance::keepDistance(EnemyBody& body) {
    NavMeshAgent& agent = *body.navAgent;
    agent.stoppingDistance = kStopping;
    const vec3 self = body.transform().position();
    const vec3 player = body.playerTransform->position();
    vec3 away = self - player;
    away.y = 0.f;
    const float d = glm::length(away);
    if (d < 1e-3f) return;
    away /= d;
    body.hasDestination = true;
    if (!body.sight->playerInSight || d > farDistance) {
        // In, to where it can throw from: just inside the far edge.
        agent.setDestination(player + away * (farDistance - 1.f));
    } else if (d < nearDistance) {
        // Back, to the middle of its band; nearer when a wall is in the way.
        const float back = 0.5f * (nearDistance + farDistance) - d;
        for (float k = 1.f; k > 0.1f; k *= 0.5f)
            if (agent.setDestination(self + away * (back * k))) break;
    } else {
        body.stopHere();
    }
}

void KeepDistance::describeFields(RecordBuilder<KeepDistance>& b) {
    b.field("near", &KeepDistance::nearDistance)
        .field("far", &KeepDistance::farDistance)
        .field("rethink", &KeepDistance::rethinkSeconds)
        .field("startWith", &KeepDistance::startWith)
        .field("ammo", &KeepDistance::ammo);
}

}  // namespace rb
