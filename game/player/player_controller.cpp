#include "game/player/player_controller.h"

#include <cstdio>
#include <string>

#include "engine/animation/aim_rig.h"
#include "engine/animation/animator.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/services.h"
#include "engine/input/joystick.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/runtime/engine.h"
#include "engine/scene/type_builder.h"
#include "game/characters/animation_state.h"
#include "game/characters/health.h"
#include "game/characters/melee_range.h"
#include "game/characters/range_ring.h"
#include "game/flow/event_hub.h"
#include "game/flow/match_controller.h"
#include "game/player/player_melee.h"
#include "game/shared/camera_cues.h"
#include "game/shared/instance.h"
#include "game/shared/sound_cues.h"
#include "game/weapons/shooter.h"
#include "game/weapons/weapon_table.h"

namespace rb {

namespace {
// An enemy swing stuns the player and its hit schedules the release. If no
// hit follows (the enemy was destroyed or disarmed mid-swing) nothing would
// release the stun, so a stun that has no release pending for this long is
// ended here. Longer than any swing of our characters takes to land.
constexpr float kStunWithoutHitLimit = 2.f;
// The physics keeps characters on the floor; should one still end this far
// below where it started, it is put back on the navigation mesh.
constexpr float kFallenBelowStart = 1.f;

// The player's animation states and the triggers that ask for them. A state
// the weapon table names by its trigger is the first one listed with it.
constexpr StateTrigger<PlayerController::State> kStates[] = {
    {PlayerController::State::Idle, "idle"},          {PlayerController::State::Running, "running"},
    {PlayerController::State::PistolIdle, "pistolidle"}, {PlayerController::State::PistolRunning, "pistolrun"},
    {PlayerController::State::RifleRunning, "rrun"},  {PlayerController::State::RifleIdle, "raim"},
    {PlayerController::State::ChairRunning, "crun"},  {PlayerController::State::ChairIdle, "cidle"},
    {PlayerController::State::BatAttack, "wattack"},  {PlayerController::State::ChairAttack, "cattack"},
    {PlayerController::State::LampAttack, "lattack"}, {PlayerController::State::PlantAttack, "pattack"},
    {PlayerController::State::BatRunning, "running"},
};
}  // namespace

bool PlayerController::stateOfTrigger(const std::string& trigger, State& out) {
    return rb::stateOfTrigger(kStates, trigger, out);
}

Ref<PlayerController> PlayerController::instance = instanceSlot<PlayerController>("Player._instance");

void PlayerController::awake() { instance = this; }

void PlayerController::start() {
    // The stick is read before the physics steps of the frame in which it is
    // first pushed, so a target left at the world origin would throw the
    // character there on the first push. Start from where it stands.
    m_moveTarget = transform().position();
    m_startHeight = m_moveTarget.y;
    m_rigidbody = getComponent<Rigidbody>();
    animator = getComponent<Animator>();
    EventHub& ev = *EventHub::instance;
    // Each gun of the table is taken and dropped through its own pair of events.
    for (const weapons::WeaponRecord& w : weapons::table()) {
        const WeaponKind kind = w.id;
        if (Event* pick = ev.named(w.pickEvent)) pick->subscribe(this, [this, kind] { takeGun(kind); });
        if (Event* drop = ev.named(w.dropEvent)) drop->subscribe(this, [this, kind] { dropGun(kind); });
    }
    ev.gameFinished.subscribe(this, [this] {
        invoke("dance", 1.f);
        require(require<Health>().barFill->object().parent(), "healthrenderer parent").setActive(false);
        rangeRing->setActive(false);
    });
    rig = getComponent<RigBuilder>();
    ev.gameFinished.subscribe(this, [this] { fireTrigger("idle"); });
    m_bulletText = bulletLabel->getComponent<TextMesh>();
}

void PlayerController::update() {
    const float dt = engine().time().deltaTime;
    m_walking = false;
    if (hasWeapon) m_ranDry = false;
    if (stunned) {
        if (isInvoking("stunnoff")) {
            m_stunWithoutRelease = 0.f;
        } else if ((m_stunWithoutRelease += dt) > kStunWithoutHitLimit) {
            log("stun released: no hit followed the swing");
            releaseStun();
        }
        return;
    }
    m_stunWithoutRelease = 0.f;

    vec2 j = joystickDirection();
    if (glm::length(j) != 0.f && joystick->isActiveAndEnabled()) {
        if (!m_stickTouched) {
            if (EventHub* ev = EventHub::instance.get()) ev->gameStarted.raise();
            m_stickTouched = true;
        }
        // Joystick up is world -x, right is world +z: the camera looks down the level that way.
        const vec3 dir(-j.y, 0.f, j.x);
        if (!attacking) {
            m_moveDirection = dir;
            m_walking = true;
            targetRotation = lookRotation(dir, kWorldUp);
        }
        if (!canShoot) transform().setRotation(nlerp(transform().rotation(), targetRotation, clamp01(dt * 80.f)));
        else faceAimTarget();
        if (attacking) return;
        requestMoving();
    }
    if (attacking) return;
    if (glm::length(joystickDirection()) != 0.f) return;
    requestStanding();
}

void PlayerController::fixedUpdate() {
    catchFall();
    if (glm::length(joystickDirection()) <= 0.5f) return;
    const vec3 p = transform().position();
    // Each physics step walks one step's length, so `speed` is units per second
    // at any frame rate. Stunned or swinging, the player is held at the last target.
    if (m_walking) {
        m_moveTarget = p + m_moveDirection * engine().time().fixedDeltaTime * speed;
        m_moveTarget.y = p.y;
    }
    const vec3 d = m_moveTarget - p;
    const float len = glm::length(d);
    physics::RaycastHit hit;
    bool blocked = len > 0.f && physics::raycast(p, d / len, hit, len);
    // The ray leaves from the feet: standing on a floor or a box top, it runs
    // along that face and "hits" it where it starts. Only a face the move runs
    // into stops it, or the player could not take a step from there.
    if (blocked && glm::dot(hit.normal, d) >= 0.f) blocked = false;
    m_rigidbody->movePosition(blocked ? hit.point : m_moveTarget);
}

void PlayerController::catchFall() {
    const vec3 p = transform().position();
    if (p.y >= m_startHeight - kFallenBelowStart) return;
    NavWorld* nav = engine().services().nav.get();
    vec3 back;
    if (!nav || !nav->nearestPoint(vec3(p.x, m_startHeight, p.z), back, vec3(10.f, 4.f, 10.f))) return;
    char line[160];
    std::snprintf(
        line, sizeof line,
        "player fell below the floor at (%.2f, %.2f, %.2f): put back on the navigation mesh at (%.2f, %.2f, %.2f)", p.x,
        p.y, p.z, back.x, back.y, back.z);
    log(line);
    transform().setPosition(back);
    m_moveTarget = back;
    if (m_rigidbody) m_rigidbody->setVelocity(vec3(0.f));
}

void PlayerController::onDestroy() {
    // Whatever slowed the game down dies with the player.
    engine().setTimeScale(1.f);
    engine().setFixedDeltaTime(0.02f);
}

vec2 PlayerController::joystickDirection() const { return vec2(joystick->Horizontal(), joystick->Vertical()); }

void PlayerController::faceAimTarget() {
    Transform* target = aimTarget.get();
    if (!target) return;
    targetRotation = lookRotation(target->position() - transform().position(), kWorldUp);
    transform().setRotation(nlerp(transform().rotation(), targetRotation, clamp01(engine().time().deltaTime * 80.f)));
    if (!m_aiming) m_aiming = true;
}

bool PlayerController::meleeGuard() const { return melee->inRange || !melee->enabled(); }

// Armed, the weapon table says what moving and standing look like.
void PlayerController::requestMoving() {
    if (!hasWeapon) {
        run();
        return;
    }
    requestTrigger(heldRecord().player.run);
}

void PlayerController::requestStanding() {
    if (!hasWeapon) {
        idle();
        return;
    }
    const weapons::SideRecord& hold = heldRecord().player;
    if (hold.standOutOfReachOnly && meleeGuard()) return;
    requestTrigger(hold.stand);
}

void PlayerController::fireTrigger(const char* trigger) { animator->setTrigger(trigger); }

void PlayerController::requestState(State s, const char* trigger) { requestAnimationState(state, s, animator, trigger); }

void PlayerController::requestTrigger(const std::string& trigger) {
    State s;
    if (stateOfTrigger(trigger, s)) requestState(s, trigger.c_str());
}

void PlayerController::run() { requestState(State::Running, "running"); }
void PlayerController::idle() { requestState(State::Idle, "idle"); }
void PlayerController::pistolRunning() { requestState(State::PistolRunning, "pistolrun"); }
void PlayerController::pistolIdle() { requestState(State::PistolIdle, "pistolidle"); }
void PlayerController::rifleRunning() { requestState(State::RifleRunning, "rrun"); }
void PlayerController::rifleIdle() { requestState(State::RifleIdle, "raim"); }
void PlayerController::chairRunning() { requestState(State::ChairRunning, "crun"); }
void PlayerController::chairIdle() { requestState(State::ChairIdle, "cidle"); }
void PlayerController::batRunning() { requestState(State::BatRunning, "running"); }

// The hand ------------------------------------------------------------------------

const weapons::WeaponRecord& PlayerController::heldRecord() const { return weapons::record(held()); }

WeaponKind PlayerController::held() const { return weapons::fromPlayerNumber(int(heldWeapon)); }

void PlayerController::setHeld(WeaponKind kind) { heldWeapon = Weapon(weapons::record(kind).player.number); }

Ref<SceneObject> PlayerController::handModel(WeaponKind kind) const {
    const std::string& hand = weapons::record(kind).hand;
    if (hand == "pistol") return gunInHand;
    if (hand == "rifle") return rifleInHand;
    if (hand == "bat") return batInHand;
    if (hand == "chair") return chairInHand;
    if (hand == "lamp") return lampInHand;
    if (hand == "plantpot") return plantInHand;
    if (hand == "shuriken") return shurikenInHand;
    if (hand == "shotgun") return shotgunInHand;
    return nullptr;
}

SceneObject& PlayerController::meleeRangeImage() const { return require<PlayerMeleeRange>().rangeImage->object(); }

void PlayerController::showBulletCount(int bullets) { m_bulletText->setText(std::to_string(bullets)); }

// The seed's guns arm the player through their own events, which others hear
// too; a kind without one arms him here.
void PlayerController::offerGun(WeaponKind kind) {
    EventHub* hub = EventHub::instance.get();
    if (!hub) return;
    if (Event* pick = hub->named(weapons::record(kind).pickEvent)) pick->raise();
    else takeGun(kind);
    hub->weaponPicked.raise();
}

// The last bullet never leaves the player's gun: the kind's drop event takes
// it, or, for a kind without one, the player lets it go here.
void PlayerController::outOfBullets() {
    EventHub* hub = EventHub::instance.get();
    if (!hub) return;
    const weapons::WeaponRecord& w = heldRecord();
    if (Event* drop = hub->named(w.dropEvent)) drop->raise();
    else if (w.fire.fires) dropGun(w.id);
}

// Every gun is taken and dropped alike; only the model differs.
void PlayerController::takeGun(WeaponKind kind) {
    Shooter& shooting = require<Shooter>();
    showBulletCount(shooting.bulletCount);
    shooting.setEnabled(true);
    bulletLabel->setActive(true);
    hasWeapon = true;
    handModel(kind)->setActive(true);
    rangeRing->setActive(true);
    setHeld(kind);
}

void PlayerController::dropGun(WeaponKind kind) {
    m_ranDry = true;
    hasWeapon = false;
    handModel(kind)->setActive(false);
    rangeRing->setActive(false);
    bulletLabel->setActive(false);
    heldWeapon = Weapon::None;
    fireTrigger("idle");  // playerstate is left as it was
    canShoot = false;
}

// The range ring ---------------------------------------------------------------

void PlayerController::opponentEnteredRing(SceneObject& opponent, bool handsOverTarget) {
    canShoot = true;
    if (!handsOverTarget) return;
    // The last enemy to enter is the target; nobody counts who is inside.
    require<Shooter>().enemy = characterOf(opponent, Side::Enemy);
    aimTarget = &opponent.transform();
    called = false;
    requireCharacter(opponent, Side::Enemy).setFleeing(true);
}

void PlayerController::opponentLeftRing(bool handsOverTarget) {
    canShoot = false;
    if (handsOverTarget) aimTarget = nullptr;
}

void PlayerController::opponentGone(Transform& opponent) {
    attacking = false;
    if (aimTarget.get() != &opponent) return;
    aimTarget = nullptr;
    canShoot = false;
    require(rangeRing->getComponentInChildren<GunRangeRing>(true), "rADARTRIGGER").turnRed();
}

// Hand life -----------------------------------------------------------------------

void PlayerController::startHandTimer(WeaponKind kind, BoxCollider* collider, MeshRenderer* renderer) {
    m_batTakenAt = engine().time().time;
    startRoutine(returnPickupAfter(collider, renderer, weapons::record(kind).handLife, handModel(kind)));
}

Routine PlayerController::returnPickupAfter(Ref<BoxCollider> collider, Ref<MeshRenderer> renderer, float time,
                                            Ref<SceneObject> obj) {
    co_await Wait{time};
    // The pick-up comes back where it lay and the model leaves the hand, even mid-swing.
    collider->setEnabled(true);
    renderer->setEnabled(true);
    obj->setActive(false);
    hasWeapon = false;
    heldWeapon = Weapon::None;
    rangeRing->setActive(false);
    meleeRangeImage().setActive(false);
}

// Hit reactions ----------------------------------------------------------------

// A smash makes an unarmed player stumble; the heavy one slows the game down
// for a moment. A blow (the bat) is heard. Every hit stuns for 0.6 s.
void PlayerController::takeMeleeHit(WeaponKind by) {
    const weapons::MeleeRule& hit = weapons::record(by).melee;
    switch (hit.reaction) {
        case weapons::Reaction::Light:
            if (!hasWeapon) fireTrigger("stumble");
            require<Health>().takeDamage(true, hit.damage, HitSource::Smash);
            break;
        case weapons::Reaction::Heavy:
            if (!hasWeapon) fireTrigger("stumble");
            require<Health>().takeDamage(true, hit.damage, HitSource::Smash);
            invoke("recoverchairhiteffect", 0.8f);
            engine().setTimeScale(0.25f);
            engine().setFixedDeltaTime(0.005f);
            invoke("resettime", 0.3f);
            break;
        case weapons::Reaction::Blow:
            require<Health>().takeDamage(false, hit.damage, HitSource::Bat);
            SoundCues::instance->play(SoundCue::BatHit);
            break;
        case weapons::Reaction::None: return;
    }
    invoke("stunnoff", 0.6f);
}

void PlayerController::hitByChair() { takeMeleeHit(weapons::named("chair")); }
void PlayerController::hitByLamp() { takeMeleeHit(weapons::named("lamp")); }
void PlayerController::hitByBat() { takeMeleeHit(weapons::named("bat")); }

void PlayerController::releaseStun() { stunned = false; }

void PlayerController::resetTime() {
    debug("reset time called");
    engine().setTimeScale(1.f);
    engine().setFixedDeltaTime(0.02f);
    if (!MatchController::instance->enemies.empty())
        if (CameraCues* cam = CameraCues::instance.get()) cam->zoomBackOut();
}

void PlayerController::recoverFromHit() { idle(); }
void PlayerController::dance() { fireTrigger("dance"); }
void PlayerController::stopAiming() { m_aiming = false; }

void PlayerController::registerType(Registry& r) {
    TypeBuilder<PlayerController>(r, "Player")
        .needs({"joystick"})
        .field("joystick", &PlayerController::joystick)
        .field("speed", &PlayerController::speed)
        .field("Guninhand", &PlayerController::gunInHand)
        .field("batinhand", &PlayerController::batInHand)
        .field("shurikeninhand", &PlayerController::shurikenInHand)
        .field("shurikenRadar", &PlayerController::shurikenRangeRing)
        .field("chairInHand", &PlayerController::chairInHand)
        .field("lampinHand", &PlayerController::lampInHand)
        .field("plantinhand", &PlayerController::plantInHand)
        .field("hasweapon", &PlayerController::hasWeapon)
        .field("radar", &PlayerController::rangeRing)
        .field("haskey", &PlayerController::hasKey)
        .field("Guntimer", &PlayerController::gunTimer)
        .enumField("Weapon", &PlayerController::heldWeapon, weapons::playerNames())
        .field("otherAttacks", &PlayerController::melee)
        .field("Bullettxt", &PlayerController::bulletLabel)
        .field("multiAimConstraint1", &PlayerController::multiAimConstraint1)
        .field("multiAimConstraint2", &PlayerController::multiAimConstraint2)
        .field("batradar", &PlayerController::batRangeRing)
        .field("riffle", &PlayerController::rifleInHand)
        .field("shotguninhand", &PlayerController::shotgunInHand)
        .refName("rigidbody", &PlayerController::m_rigidbody)
        .refName("animator", &PlayerController::animator)
        .refName("bull_TMP", &PlayerController::m_bulletText)
        .refName("enmey", &PlayerController::aimTarget)
        .refName("rig", &PlayerController::rig)
        .op("stunnoff", &PlayerController::releaseStun)
        .op("resettime", &PlayerController::resetTime)
        .op("recoverchairhiteffect", &PlayerController::recoverFromHit)
        .op("dance", &PlayerController::dance)
        .op("AIimingfalse", &PlayerController::stopAiming)
        .op("gunpicked", [](PlayerController& p) { p.takeGun(weapons::named("pistol")); })
        .op("riffle_picked", [](PlayerController& p) { p.takeGun(weapons::named("rifle")); })
        .op("gundropped", [](PlayerController& p) { p.dropGun(weapons::named("pistol")); })
        .op("riffle_dropped", [](PlayerController& p) { p.dropGun(weapons::named("rifle")); })
        .op("hitbychair", &PlayerController::hitByChair)
        .op("hitbylamp", &PlayerController::hitByLamp)
        .op("hitbybat", &PlayerController::hitByBat)
        .op("run", &PlayerController::run)
        .op("idle", &PlayerController::idle)
        .op("pistolrunning", &PlayerController::pistolRunning)
        .op("pistol_idle", &PlayerController::pistolIdle)
        .op("rifle_run", &PlayerController::rifleRunning)
        .op("rifle_idle", &PlayerController::rifleIdle)
        .op("chairrunning", &PlayerController::chairRunning)
        .op("chair_idle", &PlayerController::chairIdle)
        .op("batrunning", &PlayerController::batRunning);
}

}  // namespace rb
