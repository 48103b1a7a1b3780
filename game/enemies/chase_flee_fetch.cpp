#include "game/enemies/chase_flee_fetch.h"

#include "engine/nav/nav_mesh_agent.h"
#include "engine/runtime/engine.h"
#include "game/enemies/enemy_body.h"
#include "game/enemies/enemy_sight.h"
#include "game/flow/event_hub.h"
#include "game/flow/match_controller.h"
#include "game/weapons/shooter.h"
#include "game/weapons/weapon_table.h"

namespace rb {

void ChaseFleeFetch::start(EnemyBody& body) {
    body.invokeRepeating("runOpposite", 0.f, body.engine().random().range(0.3f, 0.8f));
    EventHub& hub = *EventHub::instance;
    EnemyBody* self = &body;
    hub.weaponPicked.subscribe(self, [self] {
        self->fleeing = true;
        self->stopHere();
    });
    hub.weaponDropped.subscribe(self, [self] { self->fleeing = false; });
    hub.playerGotGun.subscribe(self, [self] {
        self->fleeing = true;
        self->stopHere();
    });
}

void ChaseFleeFetch::think(EnemyBody& body) {
    // Before the player's first push an enemy stands where the level put it: it
    // neither chases, flees nor heads for a weapon.
    if (!MatchController::underWay()) return;
    // A gun whose last bullet is gone is no weapon: the enemy lets it go at
    // once and goes on as an unarmed one (sent for another weapon, fleeing an
    // armed player), instead of facing the player from afar with nothing to fire.
    if (body.hasWeapon && body.heldRecord().fire.fires && body.require<Shooter>().bulletCount <= 0)
        body.outOfBullets();
    if (!body.hasWeapon) {
        if (EnemySight::canSee(Ref<Transform>(&body.transform()), body.playerTransform, body.sight->maxAngle,
                               body.sight->radius) &&
            body.player->armed() && !body.fleeing)
            body.fleeing = true;
        return;
    }
    if (body.sight->playerInSight) {
        body.facePlayer();
        // Seen but out of reach (outside its ring, or a melee weapon's swing):
        // it closes in rather than stare at him from afar, which would stall
        // the level until the player walks up. The path is asked for again
        // only when he has moved away from its goal.
        if (!body.canShoot && (!body.hasDestination || glm::length(body.navAgent->destination() -
                                                                   body.playerTransform->position()) > 1.f))
            trackPlayer(body);
    } else if (!body.hasDestination) {
        trackPlayer(body);
    }
    // Every frame spent at the goal schedules another re-target; none is cancelled.
    NavMeshAgent& agent = *body.navAgent;
    if (body.hasDestination && agent.remainingDistance() <= agent.stoppingDistance)
        body.invoke("wait", body.engine().random().range(3.f, 7.f));
}

void ChaseFleeFetch::trackPlayer(EnemyBody& body) {
    if (!MatchController::underWay() || !body.playerTransform || !body.hasWeapon) return;
    body.hasDestination = true;
    body.navAgent->setDestination(body.playerTransform->position());
}

void ChaseFleeFetch::retarget(EnemyBody& body) {
    body.hasDestination = false;
    trackPlayer(body);
}

void ChaseFleeFetch::flee(EnemyBody& body) {
    if (!MatchController::underWay() || !body.fleeing || body.hasWeapon || !body.playerTransform) return;
    // Away from the player: as far again on the other side of the enemy. The
    // agent settles on the nearest reachable point when that lies off the mesh;
    // a point too far off for the mesh to be found is brought closer.
    vec3 self = body.transform().position();
    vec3 away = self - body.playerTransform->position();
    for (float k = 1.f; k > 0.1f; k *= 0.5f)
        if (body.navAgent->setDestination(self + away * k)) break;
}

}  // namespace rb
