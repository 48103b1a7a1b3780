#include "game/enemies/enemy_controller.h"

#include <string>

#include "engine/animation/animator.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/type_builder.h"
#include "game/enemies/enemy_melee.h"
#include "game/enemies/enemy_sight.h"
#include "game/flow/event_hub.h"
#include "game/flow/match_controller.h"
#include "game/player/health.h"
#include "game/player/player_controller.h"
#include "game/player/shooter.h"
#include "game/presentation/camera_effects.h"
#include "game/presentation/sound_manager.h"
#include "game/world/pickup_trigger.h"
#include "game/world/range_ring.h"

namespace rb {

namespace {
// Velocities this small count as standing still.
bool isZero(vec3 v) { return glm::dot(v, v) < 1e-10f; }
}  // namespace

void EnemyController::start() {
    animator = getComponent<Animator>();
    navMesh = getComponent<NavMeshAgent>();
    // Without a match controller and its player the set-up stops here.
    PLayerTr = &MatchController::_instance->player->transform();
    playerscript = PLayerTr->object().getComponent<PlayerController>();
    invokeRepeating("runOpposite", 0.f, engine().random().range(0.3f, 0.8f));
    gizmoss = getComponent<EnemySight>();
    EventHub& hub = *EventHub::_instance;
    hub.weoponpicked.subscribe(this, [this] {
        runopposite = true;
        stopHere();
    });
    hub.weaponDropped.subscribe(this, [this] { runopposite = false; });
    hub.player_havethe_gun.subscribe(this, [this] {
        runopposite = true;
        stopHere();
    });
}

void EnemyController::stopHere() { navMesh->setDestination(transform().position()); }

void EnemyController::lateUpdate() {
    animationcontroller();
    rotate_tovelocity();
    if (!hasweapon) {
        if (EnemySight::insight(Ref<Transform>(&transform()), PLayerTr, gizmoss->maxAngle, gizmoss->radius) &&
            playerscript->hasweapon && !runopposite)
            runopposite = true;
        return;
    }
    if (gizmoss->is_inSight) LookAtPlayer();
    else if (!had_destination) trackplayer();
    // Every frame spent at the goal schedules another re-target; none is cancelled.
    if (had_destination && navMesh->remainingDistance() <= navMesh->stoppingDistance)
        invoke("wait", engine().random().range(3.f, 7.f));
}

void EnemyController::trackplayer() {
    if (!PLayerTr || !hasweapon) return;
    had_destination = true;
    navMesh->setDestination(PLayerTr->position());
}

void EnemyController::wait() {
    had_destination = false;
    trackplayer();
}

void EnemyController::runOpposite() {
    if (!runopposite || hasweapon || !PLayerTr) return;
    // Away from the player: as far again on the other side of the enemy. The
    // agent settles on the nearest reachable point when that lies off the mesh;
    // a point too far off for the mesh to be found is brought closer.
    vec3 self = transform().position();
    vec3 away = self - PLayerTr->position();
    for (float k = 1.f; k > 0.1f; k *= 0.5f)
        if (navMesh->setDestination(self + away * k)) break;
}

void EnemyController::rotate_tovelocity() {
    if (isZero(navMesh->desiredVelocity())) return;
    float t = engine().time().deltaTime * 5.f;
    transform().setRotation(nlerp(transform().rotation(), lookRotation(navMesh->velocity()), t));
}

void EnemyController::LookAtPlayer() {
    if (!hasweapon) return;
    vec3 to = PLayerTr->position() - transform().position();
    float t = engine().time().deltaTime * 3.f;
    transform().setRotation(nlerp(transform().rotation(), lookRotation(to), t));
}

void EnemyController::animationcontroller() {
    if (haltanimationcontroller) return;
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

void EnemyController::setState(State s, const char* trigger) {
    if (playerstate == s) return;
    animator->setTrigger(trigger);
    playerstate = s;
}

void EnemyController::run() { setState(State::running, "running"); }
void EnemyController::idle() { setState(State::idle, "idle"); }
void EnemyController::pistolrunning() { setState(State::pistolrunning, "pistolrun"); }
void EnemyController::rifle_run() { setState(State::rrun, "rrun"); }
void EnemyController::pistol_idle() { setState(State::pistol_idle, "pistolidle"); }
void EnemyController::rifle_idle() { setState(State::rifle_idle, "raim"); }
void EnemyController::chairrunning() { setState(State::chairRunning, "crun"); }
void EnemyController::chair_idle() { setState(State::chairIdle, "cidle"); }

SceneObject* EnemyController::findgun() {
    for (auto& g : MatchController::_instance->Gunsinscene)
        if (g->activeInHierarchy() && !g->require<PickupTrigger>().occupiedbyenemy) return g.get();
    return nullptr;
}

SceneObject* EnemyController::findassetweopons() {
    for (auto& w : MatchController::_instance->AssetWeapons)
        if (w->require<MeshRenderer>().enabled() && w->activeInHierarchy()) return w.get();
    return nullptr;
}

void EnemyController::gunpicked() { arm(gun, weapon::gun); }

void EnemyController::riffle_picked() { arm(riffle, weapon::riffle); }

// A pistol and a rifle are taken alike; only the model in the hand differs.
void EnemyController::arm(Ref<SceneObject>& model, weapon kind) {
    Shooter& shooter = require<Shooter>();
    bull_TMP->setText(std::to_string(shooter.bulletscount));
    shooter.setEnabled(true);
    Bullettxt->setActive(true);
    model->setActive(true);
    radar->setActive(true);
    Weapon = kind;
    hasweapon = true;
    navMesh->stoppingDistance = 3.f;
    runopposite = false;
    navMesh->angularSpeed = 0.f;  // our own turning faces the body from now on
}

void EnemyController::chairpickup() {
    Bullettxt->setActive(true);
    riffle->setActive(true);
    radar->setActive(true);
    Weapon = weapon::riffle;
    hasweapon = true;
    navMesh->stoppingDistance = 3.f;
    navMesh->angularSpeed = 0.f;
    runopposite = false;
}

void EnemyController::onshoot(int bulletcount) { bull_TMP->setText(std::to_string(bulletcount)); }

void EnemyController::gundropped() { disarm(gun); }

void EnemyController::riffle_dropped() { disarm(riffle); }

void EnemyController::disarm(Ref<SceneObject>& model) {
    require<Shooter>().setEnabled(false);
    Bullettxt->setActive(false);
    model->setActive(false);
    radar->setActive(false);
    Weapon = weapon::nothing;
    hasweapon = false;
    navMesh->stoppingDistance = 0.f;
    had_destination = false;
    stopHere();
}

void EnemyController::hitreaction(int damage) {
    if (!hasweapon) animator->setTrigger("stumble");
    stopHere();
    require<Health>().deducthealth(true, damage);
    haltanimationcontroller = true;
    runopposite = false;
    invoke("recoverchairhiteffect", 0.8f);
    engine().setTimeScale(0.25f);
    engine().setFixedDeltaTime(0.005f);
    invoke("resettime", 0.3f);
}

void EnemyController::hitbychair() { hitreaction(4); }
void EnemyController::hitbylamp() { hitreaction(10); }

void EnemyController::hitbybat() {
    require<Health>().deducthealth(false, 20);
    SoundManager::_instance->batsfx();
    haltanimationcontroller = true;
    invoke("recoverchairhiteffect", 0.8f);
}

void EnemyController::recoverchairhiteffect() {
    haltanimationcontroller = false;
    idle();
}

void EnemyController::resettime() {
    log("reset time called");
    engine().setTimeScale(1.f);
    engine().setFixedDeltaTime(0.02f);
    MatchController* gm = MatchController::_instance.get();
    CameraEffects* cam = CameraEffects::_instance.get();
    if (gm && !gm->enemies.empty() && cam) cam->Zoomout();
}

void EnemyController::onDestroy() {
    resettime();
    haltanimationcontroller = false;
    idle();
    if (!PLayerTr) return;
    PlayerController& p = PLayerTr->object().require<PlayerController>();
    p.attacking = false;
    if (p.enmey.get() == &transform()) {
        p.enmey = nullptr;
        p.canshoot = false;
        require(p.radar->getComponentInChildren<RangeRing>(true), "rADARTRIGGER").red();
    }
}

void EnemyController::registerType(Registry& r) {
    TypeBuilder<EnemyController>(r, "EnemyV2")
        .enumField("playerstate", &EnemyController::playerstate,
                   {"running", "idle", "pistolrunning", "batrunning", "pistol_idle", "rrun", "rifle_idle",
                    "chairattack", "Battattack", "LampAttack", "plantAttack", "chairRunning", "chairIdle"})
        .field("hasweapon", &EnemyController::hasweapon)
        .enumField("Weapon", &EnemyController::Weapon,
                   {"gun", "bat", "shuriken", "nothing", "riffle", "chair", "lamp", "plantpot"})
        .field("canshoot", &EnemyController::canshoot)
        .field("attacking", &EnemyController::attacking)
        .field("OtherAttacks", &EnemyController::OtherAttacks)
        .field("runopposite", &EnemyController::runopposite)
        .field("gun", &EnemyController::gun)
        .field("riffle", &EnemyController::riffle)
        .field("radar", &EnemyController::radar)
        .field("Bullettxt", &EnemyController::Bullettxt)
        .field("chairinhand", &EnemyController::chairinhand)
        .field("lampinhand", &EnemyController::lampinhand)
        .field("plantpotinhand", &EnemyController::plantpotinhand)
        .field("bull_TMP", &EnemyController::bull_TMP)
        .refName("animator", &EnemyController::animator)
        .refName("navMesh", &EnemyController::navMesh)
        .refName("PLayerTr", &EnemyController::PLayerTr)
        .refName("gizmoss", &EnemyController::gizmoss)
        .refName("playerscript", &EnemyController::playerscript)
        .op("wait", &EnemyController::wait)
        .op("runOpposite", &EnemyController::runOpposite)
        .op("resettime", &EnemyController::resettime)
        .op("recoverchairhiteffect", &EnemyController::recoverchairhiteffect)
        .op("gunpicked", &EnemyController::gunpicked)
        .op("riffle_picked", &EnemyController::riffle_picked)
        .op("gundropped", &EnemyController::gundropped)
        .op("riffle_dropped", &EnemyController::riffle_dropped)
        .op("hitbychair", &EnemyController::hitbychair)
        .op("hitbylamp", &EnemyController::hitbylamp)
        .op("hitbybat", &EnemyController::hitbybat)
        .op("chairpickup", &EnemyController::chairpickup);
}

}  // namespace rb
