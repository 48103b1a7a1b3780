/*
 * Runs an enemy that flees from an armed player while it has no weapon and goes after the player
 * once it holds one. Each frame lateUpdate() settles animation and facing first, then branches on
 * hasWeapon. Movement decisions pass through two flags: fleeing, which hub events and sight raise
 * and a repeating timer acts on, and m_hasDestination, which keeps an armed enemy on one goal
 * until a delayed retarget() clears it. Arming and disarming switch the weapon, label, ring,
 * shooter and agent settings together. Hits freeze the animation choice and leave it to named
 * timers to undo their effects.
 */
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
    navAgent = getComponent<NavMeshAgent>();
    // Without a match controller and its player the set-up stops here.
    m_playerTransform = &MatchController::instance->player->transform();
    m_player = m_playerTransform->object().getComponent<PlayerController>();
    // Flight is polled, not immediate: flee() runs at an interval drawn once per enemy, so enemies
    // do not all re-plan in the same frame. It returns at once unless fleeing is set.
    invokeRepeating("runOpposite", 0.f, engine().random().range(0.3f, 0.8f));
    sight = getComponent<EnemySight>();
    EventHub& hub = *EventHub::instance;
    // The halt drops the old path at once; the next flee() tick picks the way out. An armed enemy
    // halts too, but flee() then does nothing for it.
    hub.weaponPicked.subscribe(this, [this] {
        fleeing = true;
        stopHere();
    });
    hub.weaponDropped.subscribe(this, [this] { fleeing = false; });
    hub.playerGotGun.subscribe(this, [this] {
        fleeing = true;
        stopHere();
    });
}

void EnemyController::stopHere() { navAgent->setDestination(transform().position()); }

// An unarmed enemy returns early, so only an armed one turns to the player or tracks him. This
// comes after faceVelocity(), so for a moving enemy with the player in sight facePlayer() has the
// last word on rotation.
void EnemyController::lateUpdate() {
    updateAnimation();
    faceVelocity();
    if (!hasWeapon) {
        // Sight only ever raises fleeing here; losing sight of the player does not end the flight.
        // Hub events, arming or a furniture hit lower it.
        if (EnemySight::canSee(Ref<Transform>(&transform()), m_playerTransform, sight->maxAngle, sight->radius) &&
            m_player->hasWeapon && !fleeing)
            fleeing = true;
        return;
    }
    if (sight->playerInSight) facePlayer();
    else if (!m_hasDestination) trackPlayer();
    // Every frame spent at the goal schedules another re-target; none is cancelled.
    if (m_hasDestination && navAgent->remainingDistance() <= navAgent->stoppingDistance)
        invoke("wait", engine().random().range(3.f, 7.f));
}

// Takes a snapshot of the player's position. The goal does not follow him as he moves; it is
// refreshed when retarget() runs.
void EnemyController::trackPlayer() {
    if (!m_playerTransform || !hasWeapon) return;
    m_hasDestination = true;
    navAgent->setDestination(m_playerTransform->position());
}

// Reached through the stored operation "wait". The flag is cleared first, so if the weapon was
// lost during the wait, trackPlayer() returns early and the enemy is left without a goal.
void EnemyController::retarget() {
    m_hasDestination = false;
    trackPlayer();
}

void EnemyController::flee() {
    if (!fleeing || hasWeapon || !m_playerTransform) return;
    // Away from the player: as far again on the other side of the enemy. The
    // agent settles on the nearest reachable point when that lies off the mesh;
    // a point too far off for the mesh to be found is brought closer.
    vec3 self = transform().position();
    vec3 away = self - m_playerTransform->position();
    // Tries at most four points, with k = 1, 0.5, 0.25 and 0.125. With the enemy at x = 5 and the
    // player at x = 2, away is 3 and the points are x = 8, 6.5, 5.75 and 5.375.
    for (float k = 1.f; k > 0.1f; k *= 0.5f)
        if (navAgent->setDestination(self + away * k)) break;
}

void EnemyController::faceVelocity() {
    if (isZero(navAgent->desiredVelocity())) return;
    // The share of the remaining turn made this frame, so the turn eases out: a 0.02 s frame gives
    // 0.1.
    float t = engine().time().deltaTime * 5.f;
    transform().setRotation(nlerp(transform().rotation(), lookRotation(navAgent->velocity()), t));
}

// The same easing at a slower rate: a 0.02 s frame covers 0.06 of the remaining turn.
void EnemyController::facePlayer() {
    if (!hasWeapon) return;
    vec3 to = m_playerTransform->position() - transform().position();
    float t = engine().time().deltaTime * 3.f;
    transform().setRotation(nlerp(transform().rotation(), lookRotation(to), t));
}

// Picks between moving, about to move and standing, and does nothing while a hit holds the
// animation. Unarmed poses also wait until attacking is false, so they do not replace an attack.
void EnemyController::updateAnimation() {
    if (m_animationHeld) return;
    if (!isZero(navAgent->velocity())) {
        if (hasWeapon) {
            switch (heldWeapon) {
                case Weapon::Gun: pistolRun(); break;
                case Weapon::Bat: run(); break;
                case Weapon::Rifle: rifleRun(); break;
                case Weapon::Chair: chairRun(); break;
                default: break;  // lamp and plant pot keep what plays
            }
        }
        if (!attacking && !hasWeapon) run();
        return;
    }
    // The agent wants to move but has no speed yet; keeping the current state avoids a flash of
    // idle before the run.
    if (!isZero(navAgent->desiredVelocity())) return;  // about to move
    if (hasWeapon) {
        switch (heldWeapon) {
            case Weapon::Gun: pistolIdle(); break;
            case Weapon::Bat: idle(); break;
            case Weapon::Rifle: rifleIdle(); break;
            case Weapon::Chair:
                // Standing is requested only while the melee component is enabled and reports
                // nothing in range; otherwise the last requested state stays, so idle does not cut
                // into a swing.
                if (!m_melee->inRange && m_melee->enabled()) chairIdle();
                break;
            case Weapon::Lamp:
                if (!m_melee->inRange && m_melee->enabled()) idle();
                break;
            default: break;
        }
    }
    if (!attacking && !hasWeapon) idle();
}

// Compares with the last request, not with what the animator is playing. Triggers sent directly,
// such as "stumble", leave state unchanged, so asking for the same state afterwards sends nothing.
void EnemyController::setState(State s, const char* trigger) {
    if (state == s) return;
    animator->setTrigger(trigger);
    state = s;
}

void EnemyController::run() { setState(State::Running, "running"); }
void EnemyController::idle() { setState(State::Idle, "idle"); }
void EnemyController::pistolRun() { setState(State::PistolRunning, "pistolrun"); }
void EnemyController::rifleRun() { setState(State::RifleRunning, "rrun"); }
void EnemyController::pistolIdle() { setState(State::PistolIdle, "pistolidle"); }
void EnemyController::rifleIdle() { setState(State::RifleIdle, "raim"); }
void EnemyController::chairRun() { setState(State::ChairRunning, "crun"); }
void EnemyController::chairIdle() { setState(State::ChairIdle, "cidle"); }

// Returns the first match in list order, not the nearest, or null when none is free. Nothing is
// reserved here: until occupiedByEnemy is set, a second caller gets the same gun.
SceneObject* EnemyController::findFreeGun() {
    for (auto& g : MatchController::instance->gunsInScene)
        if (g->activeInHierarchy() && !g->require<PickupTrigger>().occupiedByEnemy) return g.get();
    return nullptr;
}

// A piece counts as free while its mesh is drawn and its object is active. There is no occupied
// check, so several enemies may be given the same one.
SceneObject* EnemyController::findFreeFurniture() {
    for (auto& w : MatchController::instance->furnitureWeapons)
        if (w->require<MeshRenderer>().enabled() && w->activeInHierarchy()) return w.get();
    return nullptr;
}

void EnemyController::pickUpGun() { arm(gunInHand, Weapon::Gun); }

void EnemyController::pickUpRifle() { arm(rifleInHand, Weapon::Rifle); }

// A pistol and a rifle are taken alike; only the model in the hand differs.
void EnemyController::arm(Ref<SceneObject>& model, Weapon kind) {
    // The label shows the count as it stands now; a later change needs showBulletCount(). No other
    // model is hidden here, so a gun already held has to be dropped first.
    Shooter& shooter = require<Shooter>();
    bulletLabelText->setText(std::to_string(shooter.bulletCount));
    shooter.setEnabled(true);
    bulletLabel->setActive(true);
    model->setActive(true);
    rangeRing->setActive(true);
    heldWeapon = kind;
    hasWeapon = true;
    navAgent->stoppingDistance = 3.f;
    fleeing = false;
    navAgent->angularSpeed = 0.f;  // our own turning faces the body from now on
}

void EnemyController::pickUpChair() {
    bulletLabel->setActive(true);
    rifleInHand->setActive(true);
    rangeRing->setActive(true);
    heldWeapon = Weapon::Rifle;
    hasWeapon = true;
    navAgent->stoppingDistance = 3.f;
    navAgent->angularSpeed = 0.f;
    fleeing = false;
}

void EnemyController::showBulletCount(int bulletcount) { bulletLabelText->setText(std::to_string(bulletcount)); }

void EnemyController::dropGun() { disarm(gunInHand); }

void EnemyController::dropRifle() { disarm(rifleInHand); }

// Undoes arm() for the given model, which must be the one in the hand. The stopping distance
// returns to 0 so that flight runs right up to its goal, and clearing m_hasDestination lets the
// next weapon start a fresh pursuit. A "wait" still pending does no harm, because trackPlayer()
// refuses an unarmed enemy.
void EnemyController::disarm(Ref<SceneObject>& model) {
    require<Shooter>().setEnabled(false);
    bulletLabel->setActive(false);
    model->setActive(false);
    rangeRing->setActive(false);
    heldWeapon = Weapon::None;
    hasWeapon = false;
    navAgent->stoppingDistance = 0.f;
    m_hasDestination = false;
    stopHere();
}

// Shared by the furniture hits. Clearing fleeing stops the flight until an event or the sight
// check raises it again.
void EnemyController::reactToHit(int damage) {
    if (!hasWeapon) animator->setTrigger("stumble");
    stopHere();
    require<Health>().takeDamage(true, damage);
    m_animationHeld = true;
    fleeing = false;
    invoke("recoverchairhiteffect", 0.8f);
    engine().setTimeScale(0.25f);
    // The physics step shrinks with the time scale: 0.02 x 0.25 = 0.005, which keeps 50 steps per
    // real second.
    engine().setFixedDeltaTime(0.005f);
    invoke("resettime", 0.3f);
}

void EnemyController::hitByChair() { reactToHit(4); }
void EnemyController::hitByLamp() { reactToHit(10); }

// Unlike the furniture hits, this neither stops the enemy nor slows the game, and it leaves
// fleeing as it was.
void EnemyController::hitByBat() {
    require<Health>().takeDamage(false, 20);
    SoundManager::instance->playBatHit();
    m_animationHeld = true;
    invoke("recoverchairhiteffect", 0.8f);
}

// Releases the hold before asking for idle; the next lateUpdate() then replaces idle with the pose
// that fits the weapon and movement.
void EnemyController::recoverFromHit() {
    m_animationHeld = false;
    idle();
}

// Time scale and physics step are global, so this ends the slow motion for the whole game,
// whichever enemy started it. The camera zooms back only while the match still lists enemies.
void EnemyController::restoreTimeScale() {
    log("reset time called");
    engine().setTimeScale(1.f);
    engine().setFixedDeltaTime(0.02f);
    MatchController* gm = MatchController::instance.get();
    CameraEffects* cam = CameraEffects::instance.get();
    if (gm && !gm->enemies.empty() && cam) cam->zoomBackOut();
}

// Restores time first, since the enemy may be destroyed before its "resettime" timer has fired.
void EnemyController::onDestroy() {
    restoreTimeScale();
    m_animationHeld = false;
    idle();
    if (!m_playerTransform) return;
    PlayerController& p = m_playerTransform->object().require<PlayerController>();
    p.attacking = false;
    // Aim and shooting are cleared only if the player was aiming at this enemy; a lock on another
    // one survives.
    if (p.aimTarget.get() == &transform()) {
        p.aimTarget = nullptr;
        p.canShoot = false;
        require(p.rangeRing->getComponentInChildren<GunRangeRing>(true), "rADARTRIGGER").turnRed();
    }
}

// The strings are the names scenes and timers use. The operations "wait", "runOpposite",
// "resettime" and "recoverchairhiteffect" must match the invoke calls above letter for letter, and
// the enum names follow the numeric order of their values: "riffle" is fifth because Rifle is 4.
void EnemyController::registerType(Registry& r) {
    TypeBuilder<EnemyController>(r, "EnemyV2")
        .enumField("playerstate", &EnemyController::state,
                   {"running", "idle", "pistolrunning", "batrunning", "pistol_idle", "rrun", "rifle_idle",
                    "chairattack", "Battattack", "LampAttack", "plantAttack", "chairRunning", "chairIdle"})
        .field("hasweapon", &EnemyController::hasWeapon)
        .enumField("Weapon", &EnemyController::heldWeapon,
                   {"gun", "bat", "shuriken", "nothing", "riffle", "chair", "lamp", "plantpot"})
        .field("canshoot", &EnemyController::canShoot)
        .field("attacking", &EnemyController::attacking)
        .field("OtherAttacks", &EnemyController::m_melee)
        .field("runopposite", &EnemyController::fleeing)
        .field("gun", &EnemyController::gunInHand)
        .field("riffle", &EnemyController::rifleInHand)
        .field("radar", &EnemyController::rangeRing)
        .field("Bullettxt", &EnemyController::bulletLabel)
        .field("chairinhand", &EnemyController::chairInHand)
        .field("lampinhand", &EnemyController::lampInHand)
        .field("plantpotinhand", &EnemyController::plantPotInHand)
        .field("bull_TMP", &EnemyController::bulletLabelText)
        .refName("animator", &EnemyController::animator)
        .refName("navMesh", &EnemyController::navAgent)
        .refName("PLayerTr", &EnemyController::m_playerTransform)
        .refName("gizmoss", &EnemyController::sight)
        .refName("playerscript", &EnemyController::m_player)
        .op("wait", &EnemyController::retarget)
        .op("runOpposite", &EnemyController::flee)
        .op("resettime", &EnemyController::restoreTimeScale)
        .op("recoverchairhiteffect", &EnemyController::recoverFromHit)
        .op("gunpicked", &EnemyController::pickUpGun)
        .op("riffle_picked", &EnemyController::pickUpRifle)
        .op("gundropped", &EnemyController::dropGun)
        .op("riffle_dropped", &EnemyController::dropRifle)
        .op("hitbychair", &EnemyController::hitByChair)
        .op("hitbylamp", &EnemyController::hitByLamp)
        .op("hitbybat", &EnemyController::hitByBat)
        .op("chairpickup", &EnemyController::pickUpChair);
}

}  // namespace rb
