#include "game/player/player_controller.h"

#include <string>

#include "engine/animation/aim_rig.h"
#include "engine/animation/animator.h"
#include "engine/input/joystick.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/type_builder.h"
#include "game/flow/event_hub.h"
#include "game/flow/match_controller.h"
#include "game/player/health.h"
#include "game/player/player_melee.h"
#include "game/player/player_melee_range.h"
#include "game/player/shooter.h"
#include "game/presentation/camera_effects.h"
#include "game/presentation/sound_manager.h"
#include "game/shared/instance.h"

namespace rb {

namespace {
// An enemy swing stuns the player and its hit schedules the release. If no
// hit follows (the enemy was destroyed or disarmed mid-swing) nothing would
// release the stun, so a stun that has no release pending for this long is
// ended here. Longer than any swing of our characters takes to land.
constexpr float kStunWithoutHitLimit = 2.f;
}  // namespace

Ref<PlayerController> PlayerController::_instance = instanceSlot<PlayerController>("Player._instance");

void PlayerController::awake() { _instance = this; }

void PlayerController::start() {
    // The stick is read before the physics steps of the frame in which it is
    // first pushed, so a target left at the world origin would throw the
    // character there on the first push. Start from where it stands.
    moveposition = transform().position();
    rigidbody = getComponent<Rigidbody>();
    animator = getComponent<Animator>();
    EventHub& ev = *EventHub::_instance;
    ev.player_havethe_gun.subscribe(this, [this] { gunpicked(); });
    ev.player_rifle.subscribe(this, [this] { riffle_picked(); });
    ev.player_gun_dropped.subscribe(this, [this] { gundropped(); });
    ev.player_rifledropped.subscribe(this, [this] { riffle_dropped(); });
    ev.Gamefinish.subscribe(this, [this] {
        invoke("dance", 1.f);
        require(require<Health>().healthrenderer->object().parent(), "healthrenderer parent").setActive(false);
        radar->setActive(false);
    });
    rig = getComponent<RigBuilder>();
    ev.Gamefinish.subscribe(this, [this] { fireTrigger("idle"); });
    bull_TMP = Bullettxt->getComponent<TextMesh>();
}

void PlayerController::update() {
    const float dt = engine().time().deltaTime;
    if (stunned) {
        if (isInvoking("stunnoff")) {
            stunWithoutRelease = 0.f;
        } else if ((stunWithoutRelease += dt) > kStunWithoutHitLimit) {
            log("stun released: no hit followed the swing");
            stunnoff();
        }
        return;
    }
    stunWithoutRelease = 0.f;

    vec2 j = joystickDirection();
    if (glm::length(j) != 0.f && joystick->isActiveAndEnabled()) {
        if (!first_touch) {
            if (EventHub* ev = EventHub::_instance.get()) ev->Gamestart.raise();
            first_touch = true;
        }
        // Joystick up is world -x, right is world +z: the camera looks down the level that way.
        const vec3 dir(-j.y, 0.f, j.x);
        if (!attacking) {
            vec3 p = transform().position();
            moveposition = p + dir * dt * speed;
            moveposition.y = p.y;
            rotatation = lookRotation(dir, kWorldUp);
        }
        if (!canshoot) transform().setRotation(nlerp(transform().rotation(), rotatation, clamp01(dt * 80.f)));
        else lookatenemy();
        if (attacking) return;
        requestMoving();
    }
    if (attacking) return;
    if (glm::length(joystickDirection()) != 0.f) return;
    requestStanding();
}

void PlayerController::fixedUpdate() {
    if (glm::length(joystickDirection()) <= 0.5f) return;
    const vec3 p = transform().position();
    const vec3 d = moveposition - p;
    const float len = glm::length(d);
    physics::RaycastHit hit;
    bool blocked = len > 0.f && physics::raycast(p, d / len, hit, len);
    rigidbody->movePosition(blocked ? hit.point : moveposition);
}

void PlayerController::onDestroy() {
    // Whatever slowed the game down dies with the player.
    engine().setTimeScale(1.f);
    engine().setFixedDeltaTime(0.02f);
}

vec2 PlayerController::joystickDirection() const { return vec2(joystick->Horizontal(), joystick->Vertical()); }

void PlayerController::lookatenemy() {
    Transform* target = enmey.get();
    if (!target) return;
    rotatation = lookRotation(target->position() - transform().position(), kWorldUp);
    transform().setRotation(nlerp(transform().rotation(), rotatation, clamp01(engine().time().deltaTime * 80.f)));
    if (!Aiming) Aiming = true;
}

bool PlayerController::meleeGuard() const { return otherAttacks->inrange || !otherAttacks->enabled(); }

void PlayerController::requestMoving() {
    if (!hasweapon) {
        run();
        return;
    }
    switch (Weapon) {
        case weapon::gun: pistolrunning(); break;
        case weapon::bat:
        case weapon::lamp: run(); break;
        case weapon::riffle: rifle_run(); break;
        case weapon::chair: chairrunning(); break;
        case weapon::none:
        case weapon::plantpot: break;
    }
}

void PlayerController::requestStanding() {
    if (!hasweapon) {
        idle();
        return;
    }
    switch (Weapon) {
        case weapon::gun: pistol_idle(); break;
        case weapon::bat:
        case weapon::lamp:
            if (!meleeGuard()) idle();
            break;
        case weapon::riffle: rifle_idle(); break;
        case weapon::chair:
            if (!meleeGuard()) chair_idle();
            break;
        case weapon::none:
        case weapon::plantpot: break;
    }
}

void PlayerController::fireTrigger(const char* trigger) { animator->setTrigger(trigger); }

void PlayerController::requestState(State s, const char* trigger) {
    if (playerstate == s) return;
    fireTrigger(trigger);
    playerstate = s;
}

void PlayerController::run() { requestState(State::running, "running"); }
void PlayerController::idle() { requestState(State::idle, "idle"); }
void PlayerController::pistolrunning() { requestState(State::pistolrunning, "pistolrun"); }
void PlayerController::pistol_idle() { requestState(State::pistol_idle, "pistolidle"); }
void PlayerController::rifle_run() { requestState(State::rrun, "rrun"); }
void PlayerController::rifle_idle() { requestState(State::rifle_idle, "raim"); }
void PlayerController::chairrunning() { requestState(State::chairrunning, "crun"); }
void PlayerController::chair_idle() { requestState(State::chair_idle, "cidle"); }
void PlayerController::batrunning() { requestState(State::batrunning, "running"); }

// Pick-up and drop -----------------------------------------------------------

void PlayerController::onshoot(int rem_bullets) { bull_TMP->setText(std::to_string(rem_bullets)); }

void PlayerController::gunpicked() { arm(Guninhand, weapon::gun); }

void PlayerController::riffle_picked() { arm(riffle, weapon::riffle); }

void PlayerController::gundropped() { disarm(Guninhand); }

void PlayerController::riffle_dropped() { disarm(riffle); }

// A pistol and a rifle are taken and dropped alike; only the model differs.
void PlayerController::arm(Ref<SceneObject>& model, weapon kind) {
    Shooter& shooting = require<Shooter>();
    onshoot(shooting.bulletscount);
    shooting.setEnabled(true);
    Bullettxt->setActive(true);
    hasweapon = true;
    model->setActive(true);
    radar->setActive(true);
    Weapon = kind;
}

void PlayerController::disarm(Ref<SceneObject>& model) {
    hasweapon = false;
    model->setActive(false);
    radar->setActive(false);
    Bullettxt->setActive(false);
    Weapon = weapon::none;
    fireTrigger("idle");  // playerstate is left as it was
    canshoot = false;
}

// Bat life ---------------------------------------------------------------------

void PlayerController::battimer(BoxCollider* collider, MeshRenderer* renderer) {
    startRoutine(battimerCr(collider, renderer, 5.f, batinhand));
}

void PlayerController::LampTimer(BoxCollider* collider, MeshRenderer* renderer) {
    startRoutine(battimerCr(collider, renderer, 5.f, batinhand));
}

Routine PlayerController::battimerCr(Ref<BoxCollider> collider, Ref<MeshRenderer> renderer, float time,
                                     Ref<SceneObject> obj) {
    co_await Wait{time};
    // The pick-up comes back where it lay and the bat leaves the hand, even mid-swing.
    collider->setEnabled(true);
    renderer->setEnabled(true);
    obj->setActive(false);
    hasweapon = false;
    Weapon = weapon::none;
    radar->setActive(false);
    require<PlayerMeleeRange>().radarimg->object().setActive(false);
}

// Hit reactions ----------------------------------------------------------------

void PlayerController::hitbychair() {
    if (!hasweapon) fireTrigger("stumble");
    require<Health>().deducthealth(true, 4);
    invoke("stunnoff", 0.6f);
}

void PlayerController::hitbylamp() {
    if (!hasweapon) fireTrigger("stumble");
    require<Health>().deducthealth(true, 10);
    invoke("recoverchairhiteffect", 0.8f);
    engine().setTimeScale(0.25f);
    engine().setFixedDeltaTime(0.005f);
    invoke("resettime", 0.3f);
    invoke("stunnoff", 0.6f);
}

void PlayerController::hitbybat() {
    require<Health>().deducthealth(false, 20);
    SoundManager::_instance->batsfx();
    invoke("stunnoff", 0.6f);
}

void PlayerController::stunnoff() { stunned = false; }

void PlayerController::resettime() {
    log("reset time called");
    engine().setTimeScale(1.f);
    engine().setFixedDeltaTime(0.02f);
    if (!MatchController::_instance->enemies.empty())
        if (CameraEffects* cam = CameraEffects::_instance.get()) cam->Zoomout();
}

void PlayerController::recoverchairhiteffect() { idle(); }
void PlayerController::dance() { fireTrigger("dance"); }
void PlayerController::AIimingfalse() { Aiming = false; }

void PlayerController::registerType(Registry& r) {
    TypeBuilder<PlayerController>(r, "Player")
        .field("joystick", &PlayerController::joystick)
        .field("speed", &PlayerController::speed)
        .field("Guninhand", &PlayerController::Guninhand)
        .field("batinhand", &PlayerController::batinhand)
        .field("shurikeninhand", &PlayerController::shurikeninhand)
        .field("shurikenRadar", &PlayerController::shurikenRadar)
        .field("chairInHand", &PlayerController::chairInHand)
        .field("lampinHand", &PlayerController::lampinHand)
        .field("plantinhand", &PlayerController::plantinhand)
        .field("hasweapon", &PlayerController::hasweapon)
        .field("radar", &PlayerController::radar)
        .field("haskey", &PlayerController::haskey)
        .field("Guntimer", &PlayerController::Guntimer)
        .enumField("Weapon", &PlayerController::Weapon, {"gun", "bat", "none", "riffle", "chair", "lamp", "plantpot"})
        .field("otherAttacks", &PlayerController::otherAttacks)
        .field("Bullettxt", &PlayerController::Bullettxt)
        .field("multiAimConstraint1", &PlayerController::multiAimConstraint1)
        .field("multiAimConstraint2", &PlayerController::multiAimConstraint2)
        .field("batradar", &PlayerController::batradar)
        .field("riffle", &PlayerController::riffle)
        .refName("rigidbody", &PlayerController::rigidbody)
        .refName("animator", &PlayerController::animator)
        .refName("bull_TMP", &PlayerController::bull_TMP)
        .refName("enmey", &PlayerController::enmey)
        .refName("rig", &PlayerController::rig)
        .op("stunnoff", &PlayerController::stunnoff)
        .op("resettime", &PlayerController::resettime)
        .op("recoverchairhiteffect", &PlayerController::recoverchairhiteffect)
        .op("dance", &PlayerController::dance)
        .op("AIimingfalse", &PlayerController::AIimingfalse)
        .op("gunpicked", &PlayerController::gunpicked)
        .op("riffle_picked", &PlayerController::riffle_picked)
        .op("gundropped", &PlayerController::gundropped)
        .op("riffle_dropped", &PlayerController::riffle_dropped)
        .op("hitbychair", &PlayerController::hitbychair)
        .op("hitbylamp", &PlayerController::hitbylamp)
        .op("hitbybat", &PlayerController::hitbybat)
        .op("run", &PlayerController::run)
        .op("idle", &PlayerController::idle)
        .op("pistolrunning", &PlayerController::pistolrunning)
        .op("pistol_idle", &PlayerController::pistol_idle)
        .op("rifle_run", &PlayerController::rifle_run)
        .op("rifle_idle", &PlayerController::rifle_idle)
        .op("chairrunning", &PlayerController::chairrunning)
        .op("chair_idle", &PlayerController::chair_idle)
        .op("batrunning", &PlayerController::batrunning);
}

}  // namespace rb
