/*
 * Drives an enemy that flees an armed player while unarmed and hunts once it holds a weapon. Hub
 * events and sight checks set runopposite, which a repeating runOpposite turns into flight points.
 * Each lateUpdate picks the animation, turns the body and, when armed, either faces the player or
 * sets a new goal. arm and disarm switch between the two modes by changing hasweapon, the agent's
 * settings and the visible models together. Hits suspend the animation choice until a delayed call
 * restores it.
 */
#include "game/enemies/EnemyV2.h"

#include <string>

#include "engine/animation/animator.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/enemies/Enemyotherattacls.h"
#include "game/enemies/Gizmoss.h"
#include "game/flow/Eventmanager.h"
#include "game/flow/Gamemanager.h"
#include "game/player/Health.h"
#include "game/player/Player.h"
#include "game/player/Shooting.h"
#include "game/presentation/CameraShake.h"
#include "game/presentation/SoundManager.h"
#include "game/shared/need.h"
#include "game/world/Hover.h"
#include "game/world/rADARTRIGGER.h"

namespace rb {

namespace {
// Velocities this small count as standing still.
bool isZero(vec3 v) { return glm::dot(v, v) < 1e-10f; }
}  // namespace

void EnemyV2::start() {
    animator = getComponent<Animator>();
    navMesh = getComponent<NavMeshAgent>();
    // Without a match controller and its player the set-up stops here.
    PLayerTr = &Gamemanager::_instance->player->transform();
    playerscript = PLayerTr->object().getComponent<Player>();
    // The interval is drawn once per enemy, which keeps a group from re-planning in step. The call
    // repeats regardless of mode, and runOpposite itself decides whether there is anything to do.
    invokeRepeating("runOpposite", 0.f, engine().random().range(0.3f, 0.8f));
    gizmoss = getComponent<Gizmoss>();
    Eventmanager& hub = *Eventmanager::_instance;
    // Stopping drops the old goal at once; the next runOpposite tick then picks a point away from
    // the player.
    hub.weoponpicked.subscribe(this, [this] {
        runopposite = true;
        stopHere();
    });
    // Only the flag is cleared, so a flight already under way runs on to its last goal.
    hub.weaponDropped.subscribe(this, [this] { runopposite = false; });
    hub.player_havethe_gun.subscribe(this, [this] {
        runopposite = true;
        stopHere();
    });
}

// Making the enemy's own position the goal ends the current path.
void EnemyV2::stopHere() { navMesh->setDestination(transform().position()); }

void EnemyV2::lateUpdate() {
    animationcontroller();
    rotate_tovelocity();
    if (!hasweapon) {
        // Seeing an armed player also starts the flight, for an enemy that is not already fleeing.
        // The flag then stays set after sight is lost, until a weapon drop, a pickup or a
        // hitreaction clears it.
        if (Gizmoss::insight(Ref<Transform>(&transform()), PLayerTr, gizmoss->maxAngle, gizmoss->radius) &&
            playerscript->hasweapon && !runopposite)
            runopposite = true;
        return;
    }
    // Sight only turns the enemy and leaves its goal alone. This turn comes after
    // rotate_tovelocity, so a moving enemy gets both blends in one frame.
    if (gizmoss->is_inSight) LookAtPlayer();
    else if (!had_destination) trackplayer();
    // Every frame spent at the goal schedules another re-target; none is cancelled.
    if (had_destination && navMesh->remainingDistance() <= navMesh->stoppingDistance)
        invoke("wait", engine().random().range(3.f, 7.f));
}

void EnemyV2::trackplayer() {
    // A delayed wait can arrive after the weapon was lost, so hasweapon is checked again here.
    if (!PLayerTr || !hasweapon) return;
    had_destination = true;
    navMesh->setDestination(PLayerTr->position());
}

// Called by name from lateUpdate. Clearing the flag first means an enemy that is now unarmed is
// left without a goal.
void EnemyV2::wait() {
    had_destination = false;
    trackplayer();
}

void EnemyV2::runOpposite() {
    if (!runopposite || hasweapon || !PLayerTr) return;
    // Away from the player: as far again on the other side of the enemy. The
    // agent settles on the nearest reachable point when that lies off the mesh;
    // a point too far off for the mesh to be found is brought closer.
    vec3 self = transform().position();
    // With the enemy at x = 2 and the player at x = 0, the tries are x = 4, 3, 2.5 and 2.25. The
    // next k, 0.0625, ends the loop.
    vec3 away = self - PLayerTr->position();
    for (float k = 1.f; k > 0.1f; k *= 0.5f)
        if (navMesh->setDestination(self + away * k)) break;
}

void EnemyV2::rotate_tovelocity() {
    if (isZero(navMesh->desiredVelocity())) return;
    // The share of the turn made this frame: 0.1 at a deltaTime of 0.02. LookAtPlayer turns more
    // slowly, with 0.06.
    float t = engine().time().deltaTime * 5.f;
    transform().setRotation(nlerp(transform().rotation(), lookRotation(navMesh->velocity()), t));
}

void EnemyV2::LookAtPlayer() {
    if (!hasweapon) return;
    vec3 to = PLayerTr->position() - transform().position();
    float t = engine().time().deltaTime * 3.f;
    transform().setRotation(nlerp(transform().rotation(), lookRotation(to), t));
}

void EnemyV2::animationcontroller() {
    // Set by the hit handlers, so their reaction is not replaced on the next frame.
    if (haltanimationcontroller) return;
    // Actual velocity selects the running clips. Standing clips also need a zero desired velocity,
    // so an agent about to set off keeps its current clip.
    if (!isZero(navMesh->velocity())) {
        if (hasweapon) {
            switch (Weapon) {
                case weapon::gun: pistolrunning(); break;
                case weapon::bat: run(); break;
                case weapon::riffle: rifle_run(); break;
                case weapon::chair: chairrunning(); break;
                default: break;  // lamp and plant pot keep what plays
            }
        }
        if (!attacking && !hasweapon) run();
        return;
    }
    if (!isZero(navMesh->desiredVelocity())) return;  // about to move
    if (hasweapon) {
        switch (Weapon) {
            case weapon::gun: pistol_idle(); break;
            case weapon::bat: idle(); break;
            case weapon::riffle: rifle_idle(); break;
            case weapon::chair:
                // With the player in range, or the attack component disabled, the current clip is
                // left to play.
                if (!OtherAttacks->inrange && OtherAttacks->enabled()) chair_idle();
                break;
            case weapon::lamp:
                if (!OtherAttacks->inrange && OtherAttacks->enabled()) idle();
                break;
            default: break;
        }
    }
    if (!attacking && !hasweapon) idle();
}

void EnemyV2::setState(State state, const char* trigger) {
    // lateUpdate asks for a state every frame; this check fires the trigger only on a change, not
    // again on each frame.
    if (playerstate == state) return;
    animator->setTrigger(trigger);
    playerstate = state;
}

void EnemyV2::run() { setState(State::running, "running"); }
void EnemyV2::idle() { setState(State::idle, "idle"); }
void EnemyV2::pistolrunning() { setState(State::pistolrunning, "pistolrun"); }
void EnemyV2::rifle_run() { setState(State::rrun, "rrun"); }
void EnemyV2::pistol_idle() { setState(State::pistol_idle, "pistolidle"); }
void EnemyV2::rifle_idle() { setState(State::rifle_idle, "raim"); }
void EnemyV2::chairrunning() { setState(State::chairRunning, "crun"); }
void EnemyV2::chair_idle() { setState(State::chairIdle, "cidle"); }

// Returns the first active gun that no enemy has claimed, or nullptr. It does not claim the gun
// itself.
SceneObject* EnemyV2::findgun() {
    for (auto& g : Gamemanager::_instance->Gunsinscene)
        if (g->activeInHierarchy() && !need(g->getComponent<Hover>(), "Hover").occupiedbyenemy) return g.get();
    return nullptr;
}

// A hidden renderer counts as unavailable even when the object is active.
SceneObject* EnemyV2::findassetweopons() {
    for (auto& w : Gamemanager::_instance->AssetWeapons)
        if (need(w->getComponent<MeshRenderer>(), "MeshRenderer").enabled() && w->activeInHierarchy()) return w.get();
    return nullptr;
}

void EnemyV2::gunpicked() { arm(gun, weapon::gun); }

void EnemyV2::riffle_picked() { arm(riffle, weapon::riffle); }

// A pistol and a rifle are taken alike; only the model in the hand differs.
void EnemyV2::arm(Ref<SceneObject>& model, weapon kind) {
    Shooting& shooter = need(getComponent<Shooting>(), "Shooting");
    // The label is filled from the current count before it is shown.
    bull_TMP->setText(std::to_string(shooter.bulletscount));
    shooter.setEnabled(true);
    Bullettxt->setActive(true);
    model->setActive(true);
    radar->setActive(true);
    Weapon = kind;
    hasweapon = true;
    // Armed enemies halt 3 units short of the goal, and lateUpdate uses the same distance to judge
    // arrival. disarm sets it back to 0.
    navMesh->stoppingDistance = 3.f;
    runopposite = false;
    navMesh->angularSpeed = 0.f;  // our own turning faces the body from now on
}

void EnemyV2::chairpickup() {
    Bullettxt->setActive(true);
    riffle->setActive(true);
    radar->setActive(true);
    Weapon = weapon::riffle;
    hasweapon = true;
    navMesh->stoppingDistance = 3.f;
    navMesh->angularSpeed = 0.f;
    runopposite = false;
}

void EnemyV2::onshoot(int bulletcount) { bull_TMP->setText(std::to_string(bulletcount)); }

void EnemyV2::gundropped() { disarm(gun); }

void EnemyV2::riffle_dropped() { disarm(riffle); }

void EnemyV2::disarm(Ref<SceneObject>& model) {
    need(getComponent<Shooting>(), "Shooting").setEnabled(false);
    Bullettxt->setActive(false);
    model->setActive(false);
    radar->setActive(false);
    Weapon = weapon::nothing;
    hasweapon = false;
    navMesh->stoppingDistance = 0.f;
    // Without this reset, an enemy that is armed again would not track the player on its next
    // lateUpdate.
    had_destination = false;
    stopHere();
}

void EnemyV2::hitreaction(int damage) {
    if (!hasweapon) animator->setTrigger("stumble");
    stopHere();
    need(getComponent<Health>(), "Health").deducthealth(true, damage);
    haltanimationcontroller = true;
    runopposite = false;
    invoke("recoverchairhiteffect", 0.8f);
    engine().setTimeScale(0.25f);
    // 0.02 * 0.25 = 0.005: the physics step shrinks with the time scale, so slow motion stays
    // smooth. resettime restores both values and must keep them paired.
    engine().setFixedDeltaTime(0.005f);
    invoke("resettime", 0.3f);
}

void EnemyV2::hitbychair() { hitreaction(4); }
void EnemyV2::hitbylamp() { hitreaction(10); }

// Unlike hitreaction, a bat hit neither stops the agent nor slows time.
void EnemyV2::hitbybat() {
    need(getComponent<Health>(), "Health").deducthealth(false, 20);
    SoundManager::_instance->batsfx();
    haltanimationcontroller = true;
    invoke("recoverchairhiteffect", 0.8f);
}

void EnemyV2::recoverchairhiteffect() {
    // The flag must be cleared here, or animationcontroller would stay suspended after the hit.
    haltanimationcontroller = false;
    idle();
}

void EnemyV2::resettime() {
    log("reset time called");
    engine().setTimeScale(1.f);
    engine().setFixedDeltaTime(0.02f);
    Gamemanager* gm = Gamemanager::_instance.get();
    CameraShake* cam = CameraShake::_instance.get();
    // The camera zooms out only while enemies remain. The null checks matter because onDestroy
    // also calls this, possibly when the manager or camera is already gone.
    if (gm && !gm->enemies.empty() && cam) cam->Zoomout();
}

void EnemyV2::onDestroy() {
    // A kill during slow motion must not leave the game at quarter speed, so time is restored now
    // instead of by the delayed call.
    resettime();
    haltanimationcontroller = false;
    idle();
    if (!PLayerTr) return;
    Player& p = need(PLayerTr->object().getComponent<Player>(), "Player");
    p.attacking = false;
    // The player's target is released only if it is this enemy; a lock on another one stays.
    if (p.enmey.get() == &transform()) {
        p.enmey = nullptr;
        p.canshoot = false;
        need(p.radar->getComponentInChildren<rADARTRIGGER>(true), "rADARTRIGGER").red();
    }
}

}  // namespace rb
