/*
 * Drives the player character: update turns the stick into a target point, a facing and an
 * animation state, and fixedUpdate moves the rigidbody to that point. Run and idle states go
 * through requestState, which fires a trigger only when playerstate changes. Events from the hub
 * arm or disarm the pistol and rifle, and a timed routine ends the bat's life. Two flags hold
 * update back: stunned skips all but the stun timer until stunnoff, and attacking freezes the
 * target point and the state requests until the melee code clears it.
 */
#include "game/player/Player.h"

#include <string>

#include "engine/animation/animator.h"
#include "engine/input/joystick.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/type_builder.h"
#include "game/flow/Eventmanager.h"
#include "game/flow/Gamemanager.h"
#include "game/player/Health.h"
#include "game/player/OtherAttacks.h"
#include "game/player/Shooting.h"
#include "game/player/playergizmos.h"
#include "game/presentation/CameraShake.h"
#include "game/presentation/SoundManager.h"
#include "game/shared/instance.h"
#include "game/shared/rig.h"

namespace rb {

namespace {
// An enemy swing stuns the player and its hit schedules the release. If no
// hit follows (the enemy was destroyed or disarmed mid-swing) nothing would
// release the stun, so a stun that has no release pending for this long is
// ended here. Longer than any swing of our characters takes to land.
constexpr float kStunWithoutHitLimit = 2.f;
}  // namespace

Ref<Player> Player::_instance = instanceSlot<Player>("Player._instance");

void Player::awake() { _instance = this; }

void Player::start() {
    // The stick is read before the physics steps of the frame in which it is
    // first pushed, so a target left at the world origin would throw the
    // character there on the first push. Start from where it stands.
    moveposition = transform().position();
    rigidbody = getComponent<Rigidbody>();
    animator = getComponent<Animator>();
    Eventmanager& ev = *Eventmanager::_instance;
    ev.player_havethe_gun.subscribe(this, [this] { gunpicked(); });
    ev.player_rifle.subscribe(this, [this] { riffle_picked(); });
    ev.player_gun_dropped.subscribe(this, [this] { gundropped(); });
    ev.player_rifledropped.subscribe(this, [this] { riffle_dropped(); });
    // Two handlers share this event: this one hides the health bar and radar and schedules the
    // dance for a second later, the other below fires idle without delay, so the character stands
    // before it dances.
    ev.Gamefinish.subscribe(this, [this] {
        invoke("dance", 1.f);
        Ref<Health> health = getComponent<Health>();
        health.setFieldName("Health");
        Ref<SceneObject> bar = health->healthrenderer->object().parent();
        bar.setFieldName("healthrenderer parent");
        bar->setActive(false);
        radar->setActive(false);
    });
    rig = getComponent<RigBuilder>();
    ev.Gamefinish.subscribe(this, [this] { fireTrigger("idle"); });
    bull_TMP = Bullettxt->getComponent<TextMesh>();
}

void Player::update() {
    const float dt = engine().time().deltaTime;
    if (stunned) {
        // A pending stunnoff means a hit has landed and will end the stun itself, so the count
        // starts over. Otherwise frame times add up; at 0.02 s a frame the stun is ended after
        // about 100 frames.
        if (isInvoking("stunnoff")) {
            stunWithoutRelease = 0.f;
        } else if ((stunWithoutRelease += dt) > kStunWithoutHitLimit) {
            log("stun released: no hit followed the swing");
            stunnoff();
        }
        return;
    }
    // A later stun must count from zero, not from what the last one left.
    stunWithoutRelease = 0.f;

    vec2 j = joystickDirection();
    if (glm::length(j) != 0.f && joystick->isActiveAndEnabled()) {
        if (!first_touch) {
            if (Eventmanager* ev = Eventmanager::_instance.get()) ev->Gamestart.raise();
            first_touch = true;
        }
        // Joystick up is world -x, right is world +z: the camera looks down the level that way.
        const vec3 dir(-j.y, 0.f, j.x);
        if (!attacking) {
            vec3 p = transform().position();
            // The step grows with the push: with speed 5, dt 0.02 and the stick fully right, dir
            // is (0, 0, 1) and the target lies 0.1 ahead on z. It is rebuilt from the current
            // position each frame, so distance not yet covered does not pile up.
            moveposition = p + dir * dt * speed;
            moveposition.y = p.y;
            rotatation = lookRotation(dir, kWorldUp);
        }
        // The blend is clamp01(dt * 80): at 0.0125 s a frame or longer it reaches 1 and the
        // character snaps to the facing, at 0.005 s it covers 0.4 of the way.
        if (!canshoot) transform().setRotation(nlerp(transform().rotation(), rotatation, clamp01(dt * 80.f)));
        else lookatenemy();
        // The turn above still runs during an attack, but the running state must not replace the
        // swing's state.
        if (attacking) return;
        requestMoving();
    }
    if (attacking) return;
    // Reached with the stick pushed only when the joystick is not active; then neither running nor
    // standing is requested.
    if (glm::length(joystickDirection()) != 0.f) return;
    requestStanding();
}

void Player::fixedUpdate() {
    // The body moves only beyond half a push; at 0.3 update still turns the character and requests
    // running.
    if (glm::length(joystickDirection()) <= 0.5f) return;
    const vec3 p = transform().position();
    const vec3 d = moveposition - p;
    const float len = glm::length(d);
    physics::RaycastHit hit;
    // The length test comes first so that d / len never divides by zero. A collider within the
    // step shortens it to the hit point: with len 0.1 and a wall at 0.04, the body moves 0.04.
    bool blocked = len > 0.f && physics::raycast(p, d / len, hit, len);
    rigidbody->movePosition(blocked ? hit.point : moveposition);
}

void Player::onDestroy() {
    // Whatever slowed the game down dies with the player.
    engine().setTimeScale(1.f);
    // The fixed step has to return together with the time scale, as hitbylamp changes both.
    engine().setFixedDeltaTime(0.02f);
}

vec2 Player::joystickDirection() const { return vec2(joystick->Horizontal(), joystick->Vertical()); }

void Player::lookatenemy() {
    Transform* target = enmey.get();
    if (!target) return;
    rotatation = lookRotation(target->position() - transform().position(), kWorldUp);
    transform().setRotation(nlerp(transform().rotation(), rotatation, clamp01(engine().time().deltaTime * 80.f)));
    if (!Aiming) Aiming = true;
}

// While this holds, requestStanding leaves the state of a bat, lamp or chair holder alone, so idle
// does not cut into a swing at an enemy in range.
bool Player::meleeGuard() const { return otherAttacks->inrange || !otherAttacks->enabled(); }

void Player::requestMoving() {
    // hasweapon outranks Weapon: without it the character runs as unarmed, whatever Weapon says.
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

void Player::requestStanding() {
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

void Player::fireTrigger(const char* trigger) { animator->setTrigger(trigger); }

void Player::requestState(State s, const char* trigger) {
    // update asks for a state each frame; without this test the same trigger would be set again
    // every time.
    if (playerstate == s) return;
    fireTrigger(trigger);
    playerstate = s;
}

void Player::run() { requestState(State::running, "running"); }
void Player::idle() { requestState(State::idle, "idle"); }
void Player::pistolrunning() { requestState(State::pistolrunning, "pistolrun"); }
void Player::pistol_idle() { requestState(State::pistol_idle, "pistolidle"); }
void Player::rifle_run() { requestState(State::rrun, "rrun"); }
void Player::rifle_idle() { requestState(State::rifle_idle, "raim"); }
void Player::chairrunning() { requestState(State::chairrunning, "crun"); }
void Player::chair_idle() { requestState(State::chair_idle, "cidle"); }
void Player::batrunning() { requestState(State::batrunning, "running"); }

// Pick-up and drop -----------------------------------------------------------

void Player::onshoot(int rem_bullets) { bull_TMP->setText(std::to_string(rem_bullets)); }

void Player::gunpicked() { arm(Guninhand, weapon::gun); }

void Player::riffle_picked() { arm(riffle, weapon::riffle); }

void Player::gundropped() { disarm(Guninhand); }

void Player::riffle_dropped() { disarm(riffle); }

// A pistol and a rifle are taken and dropped alike; only the model differs.
void Player::arm(Ref<SceneObject>& model, weapon kind) {
    Ref<Shooting> shooting = getComponent<Shooting>();
    shooting.setFieldName("Shooting");
    // Shows the count as it stands; arming does not refill it. The text is found in start, so no
    // pick-up may come earlier.
    onshoot(shooting->bulletscount);
    shooting->setEnabled(true);
    Bullettxt->setActive(true);
    hasweapon = true;
    model->setActive(true);
    radar->setActive(true);
    Weapon = kind;
}

// Shooting stays enabled; clearing hasweapon and canshoot is what stops it from firing.
void Player::disarm(Ref<SceneObject>& model) {
    hasweapon = false;
    model->setActive(false);
    radar->setActive(false);
    Bullettxt->setActive(false);
    Weapon = weapon::none;
    fireTrigger("idle");  // playerstate is left as it was
    canshoot = false;
}

// Bat life ---------------------------------------------------------------------

void Player::battimer(BoxCollider* collider, MeshRenderer* renderer) {
    startRoutine(battimerCr(collider, renderer, 5.f, batinhand));
}

void Player::LampTimer(BoxCollider* collider, MeshRenderer* renderer) {
    startRoutine(battimerCr(collider, renderer, 5.f, batinhand));
}

// The parameters are taken by value because the coroutine outlives the call that started it: its
// frame keeps its own copies across the wait, where references could dangle.
Routine Player::battimerCr(Ref<BoxCollider> collider, Ref<MeshRenderer> renderer, float time, Ref<SceneObject> obj) {
    co_await Wait{time};
    // The pick-up comes back where it lay and the bat leaves the hand, even mid-swing.
    collider->setEnabled(true);
    renderer->setEnabled(true);
    obj->setActive(false);
    hasweapon = false;
    Weapon = weapon::none;
    radar->setActive(false);
    Ref<playergizmos> gizmos = getComponent<playergizmos>();
    gizmos.setFieldName("playergizmos");
    gizmos->radarimg->object().setActive(false);
}

// Hit reactions ----------------------------------------------------------------

void Player::hitbychair() {
    if (!hasweapon) fireTrigger("stumble");
    ownHealth().deducthealth(true, 4);
    // The pending release also keeps update from counting this stun as one without a hit.
    invoke("stunnoff", 0.6f);
}

void Player::hitbylamp() {
    if (!hasweapon) fireTrigger("stumble");
    ownHealth().deducthealth(true, 10);
    invoke("recoverchairhiteffect", 0.8f);
    engine().setTimeScale(0.25f);
    // 0.005 is 0.02 * 0.25, so physics keeps its usual number of steps per real second in slow
    // motion: 0.005 / 0.25 = 0.02 s of real time per step.
    engine().setFixedDeltaTime(0.005f);
    invoke("resettime", 0.3f);
    // In order of delay, time resets at 0.3, the stun ends at 0.6 and idle is requested at 0.8.
    invoke("stunnoff", 0.6f);
}

void Player::hitbybat() {
    ownHealth().deducthealth(false, 20);
    SoundManager::_instance->batsfx();
    invoke("stunnoff", 0.6f);
}

Health& Player::ownHealth() {
    Ref<Health> health = getComponent<Health>();
    health.setFieldName("Health");
    return *health;
}

void Player::stunnoff() { stunned = false; }

void Player::resettime() {
    log("reset time called");
    engine().setTimeScale(1.f);
    engine().setFixedDeltaTime(0.02f);
    // Once the last enemy is gone the zoom is left as it is.
    if (!Gamemanager::_instance->enemies.empty())
        if (CameraShake* cam = CameraShake::_instance.get()) cam->Zoomout();
}

void Player::recoverchairhiteffect() { idle(); }
void Player::dance() { fireTrigger("dance"); }
void Player::AIimingfalse() { Aiming = false; }

// The names given to invoke and isInvoking above, such as stunnoff and resettime, are registered
// here as ops; renaming one means changing the string in both places.
void Player::registerType(Registry& r) {
    TypeBuilder<Player>(r, "Player")
        .field("joystick", &Player::joystick)
        .field("speed", &Player::speed)
        .field("Guninhand", &Player::Guninhand)
        .field("batinhand", &Player::batinhand)
        .field("shurikeninhand", &Player::shurikeninhand)
        .field("shurikenRadar", &Player::shurikenRadar)
        .field("chairInHand", &Player::chairInHand)
        .field("lampinHand", &Player::lampinHand)
        .field("plantinhand", &Player::plantinhand)
        .field("hasweapon", &Player::hasweapon)
        .field("radar", &Player::radar)
        .field("haskey", &Player::haskey)
        .field("Guntimer", &Player::Guntimer)
        .enumField("Weapon", &Player::Weapon, {"gun", "bat", "none", "riffle", "chair", "lamp", "plantpot"})
        .field("otherAttacks", &Player::otherAttacks)
        .field("Bullettxt", &Player::Bullettxt)
        .field("multiAimConstraint1", &Player::multiAimConstraint1)
        .field("multiAimConstraint2", &Player::multiAimConstraint2)
        .field("batradar", &Player::batradar)
        .field("riffle", &Player::riffle)
        .refName("rigidbody", &Player::rigidbody)
        .refName("animator", &Player::animator)
        .refName("bull_TMP", &Player::bull_TMP)
        .refName("enmey", &Player::enmey)
        .refName("rig", &Player::rig)
        .op("stunnoff", &Player::stunnoff)
        .op("resettime", &Player::resettime)
        .op("recoverchairhiteffect", &Player::recoverchairhiteffect)
        .op("dance", &Player::dance)
        .op("AIimingfalse", &Player::AIimingfalse)
        .op("gunpicked", &Player::gunpicked)
        .op("riffle_picked", &Player::riffle_picked)
        .op("gundropped", &Player::gundropped)
        .op("riffle_dropped", &Player::riffle_dropped)
        .op("hitbychair", &Player::hitbychair)
        .op("hitbylamp", &Player::hitbylamp)
        .op("hitbybat", &Player::hitbybat)
        .op("run", &Player::run)
        .op("idle", &Player::idle)
        .op("pistolrunning", &Player::pistolrunning)
        .op("pistol_idle", &Player::pistol_idle)
        .op("rifle_run", &Player::rifle_run)
        .op("rifle_idle", &Player::rifle_idle)
        .op("chairrunning", &Player::chairrunning)
        .op("chair_idle", &Player::chair_idle)
        .op("batrunning", &Player::batrunning);
}

}  // namespace rb
