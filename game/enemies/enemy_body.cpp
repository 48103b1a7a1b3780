#include "game/enemies/enemy_body.h"

#include <string>

#include "engine/animation/animator.h"
#include "engine/core/math.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/runtime/engine.h"
#include "game/characters/animation_state.h"
#include "game/characters/health.h"
#include "game/enemies/enemy_melee.h"
#include "game/characters/melee_range.h"
#include "game/enemies/enemy_policy.h"
#include "game/enemies/enemy_sight.h"
#include "game/flow/match_controller.h"
#include "game/shared/camera_cues.h"
#include "game/shared/sound_cues.h"
#include "game/weapons/shooter.h"
#include "game/weapons/weapon_table.h"

namespace rb {

namespace {
// Velocities this small count as standing still.
bool isZero(vec3 v) { return glm::dot(v, v) < 1e-10f; }

// A state the weapon table names by its trigger is the first one listed with it.
constexpr StateTrigger<EnemyBody::State> kStates[] = {
    {EnemyBody::State::Running, "running"},      {EnemyBody::State::Idle, "idle"},
    {EnemyBody::State::PistolRunning, "pistolrun"}, {EnemyBody::State::PistolIdle, "pistolidle"},
    {EnemyBody::State::RifleRunning, "rrun"},    {EnemyBody::State::RifleIdle, "raim"},
    {EnemyBody::State::ChairRunning, "crun"},    {EnemyBody::State::ChairIdle, "cidle"},
    {EnemyBody::State::BatAttack, "wattack"},    {EnemyBody::State::ChairAttack, "cattack"},
    {EnemyBody::State::LampAttack, "lattack"},   {EnemyBody::State::PlantAttack, "pattack"},
    {EnemyBody::State::BatRunning, "running"},
};
}  // namespace

bool EnemyBody::stateOfTrigger(const std::string& trigger, State& out) {
    return rb::stateOfTrigger(kStates, trigger, out);
}

void EnemyBody::start() {
    animator = getComponent<Animator>();
    navAgent = getComponent<NavMeshAgent>();
    // Without a match controller and its player the set-up stops here.
    playerTransform = &MatchController::instance->player->transform();
    player = characterOf(playerTransform->object(), Side::Player);
    sight = getComponent<EnemySight>();
    if (hasWeapon) holdStartingWeapon();
    policy().start(*this);
}

// A level's enemy that starts armed holds its kind as one that took it: a gun
// with its model, ring, label, shooter and the bullets a taken gun brings; a
// piece of furniture in the hand with the melee range image; a bat as one
// taken from the floor (enemies show no bat). loadoutProblem() refuses the rest.
void EnemyBody::holdStartingWeapon() {
    const weapons::WeaponRecord& w = heldRecord();
    if (w.fire.fires) {
        require<Shooter>().bulletCount += w.fire.bulletsPerPickup;
        arm(w.id);
        return;
    }
    if (Ref<SceneObject> model = handModel(w.id)) model->setActive(true);
    if (w.melee.impact == weapons::Impact::Smash) meleeRangeImage().setActive(true);
}

std::string EnemyBody::loadoutProblem() const {
    const weapons::WeaponRecord& w = heldRecord();
    const std::string name = w.enemy.stored.empty() ? std::to_string(int(heldWeapon)) : w.enemy.stored;
    if (hasWeapon && !w.fire.fires && !w.melee.swings) {
        std::string holdable;
        for (const weapons::WeaponRecord& k : weapons::table())
            if (!k.enemy.stored.empty() && (k.fire.fires || k.melee.swings))
                holdable += (holdable.empty() ? "" : ", ") + k.enemy.stored;
        return "hasweapon with Weapon '" + name + "': an enemy cannot start holding it (" + holdable +
               "; or hasweapon false)";
    }
    if (!hasWeapon && w.melee.swings)
        return "Weapon '" + name + "' without hasweapon: the enemy would swing it with empty hands; set hasweapon "
               "true to start holding it, or Weapon 'nothing'";
    return "";
}

void EnemyBody::lateUpdate() {
    updateAnimation();
    faceVelocity();
    policy().think(*this);
}

void EnemyBody::stopHere() { navAgent->setDestination(transform().position()); }

void EnemyBody::sendTo(vec3 destination) {
    fleeing = false;
    navAgent->setDestination(destination);
}

void EnemyBody::faceVelocity() {
    if (isZero(navAgent->desiredVelocity())) return;
    float t = engine().time().deltaTime * 5.f;
    transform().setRotation(nlerp(transform().rotation(), lookRotation(navAgent->velocity()), t));
}

void EnemyBody::facePlayer(float rate) {
    if (!hasWeapon) return;
    vec3 to = playerTransform->position() - transform().position();
    float t = engine().time().deltaTime * rate;
    transform().setRotation(nlerp(transform().rotation(), lookRotation(to), t));
}

// Armed, the weapon table says what moving and standing look like.
void EnemyBody::updateAnimation() {
    if (m_animationHeld) return;
    if (!isZero(navAgent->velocity())) {
        if (hasWeapon) requestTrigger(heldRecord().enemy.run);
        if (!attacking && !hasWeapon) run();
        return;
    }
    if (!isZero(navAgent->desiredVelocity())) return;  // about to move
    if (hasWeapon) {
        const weapons::SideRecord& hold = heldRecord().enemy;
        if (!hold.standOutOfReachOnly || (!melee->inRange && melee->enabled())) requestTrigger(hold.stand);
    }
    if (!attacking && !hasWeapon) idle();
}

void EnemyBody::setState(State s, const char* trigger) { requestAnimationState(state, s, animator, trigger); }

void EnemyBody::requestTrigger(const std::string& trigger) {
    State s;
    if (stateOfTrigger(trigger, s)) setState(s, trigger.c_str());
}

void EnemyBody::run() { setState(State::Running, "running"); }
void EnemyBody::idle() { setState(State::Idle, "idle"); }

// The hand ------------------------------------------------------------------------

const weapons::WeaponRecord& EnemyBody::heldRecord() const { return weapons::record(held()); }

WeaponKind EnemyBody::held() const { return weapons::fromEnemyNumber(int(heldWeapon)); }

void EnemyBody::setHeld(WeaponKind kind) { heldWeapon = Weapon(weapons::record(kind).enemy.number); }

Ref<SceneObject> EnemyBody::handModel(WeaponKind kind) const {
    const std::string& hand = weapons::record(kind).hand;
    if (hand == "pistol") return gunInHand;
    if (hand == "rifle") return rifleInHand;
    if (hand == "chair") return chairInHand;
    if (hand == "lamp") return lampInHand;
    if (hand == "plantpot") return plantPotInHand;
    if (hand == "shotgun") return shotgunInHand;
    if (hand == "shuriken") return shurikenInHand;
    return nullptr;  // an enemy shows no bat in the hand
}

SceneObject& EnemyBody::meleeRangeImage() const { return require<EnemyMeleeRange>().rangeImage->object(); }

void EnemyBody::showBulletCount(int bullets) { bulletLabelText->setText(std::to_string(bullets)); }

// Every gun is taken alike; only the model in the hand differs.
void EnemyBody::arm(WeaponKind kind) {
    Shooter& shooter = require<Shooter>();
    bulletLabelText->setText(std::to_string(shooter.bulletCount));
    shooter.setEnabled(true);
    bulletLabel->setActive(true);
    handModel(kind)->setActive(true);
    rangeRing->setActive(true);
    setHeld(kind);
    hasWeapon = true;
    navAgent->stoppingDistance = 3.f;
    fleeing = false;
    navAgent->angularSpeed = 0.f;  // our own turning faces the body from now on
}

// Bound to the stored operation "chairpickup": arms with the rifle model and
// ring, leaving the label and the shooter as they are.
void EnemyBody::pickUpChair() {
    bulletLabel->setActive(true);
    rifleInHand->setActive(true);
    rangeRing->setActive(true);
    heldWeapon = Weapon::Rifle;
    hasWeapon = true;
    navAgent->stoppingDistance = 3.f;
    navAgent->angularSpeed = 0.f;
    fleeing = false;
}

void EnemyBody::outOfBullets() {
    const weapons::WeaponRecord& w = heldRecord();
    if (w.fire.fires) disarm(w.id);
}

void EnemyBody::disarm(WeaponKind kind) {
    require<Shooter>().setEnabled(false);
    bulletLabel->setActive(false);
    handModel(kind)->setActive(false);
    rangeRing->setActive(false);
    heldWeapon = Weapon::None;
    hasWeapon = false;
    navAgent->stoppingDistance = 0.f;
    hasDestination = false;
    stopHere();
}

bool EnemyBody::ringAllowsShooting() const { return canShoot && MatchController::underWay(); }

void EnemyBody::opponentEnteredRing(SceneObject&, bool) {
    canShoot = true;
    MatchController::instance->attackingEnemy = &transform();
}

// Hits ----------------------------------------------------------------------------

// A smash (furniture) makes an unarmed enemy stumble, stops it, slows the game
// down; a blow (the bat) is heard. Either holds the animation for 0.8 s.
void EnemyBody::takeMeleeHit(WeaponKind by) {
    const weapons::MeleeRule& hit = weapons::record(by).melee;
    switch (hit.reaction) {
        case weapons::Reaction::Light:
        case weapons::Reaction::Heavy: reactToHit(hit.damage); break;
        case weapons::Reaction::Blow:
            require<Health>().takeDamage(false, hit.damage);
            SoundCues::instance->play(SoundCue::BatHit);
            m_animationHeld = true;
            invoke("recoverchairhiteffect", 0.8f);
            break;
        case weapons::Reaction::None: break;
    }
}

void EnemyBody::reactToHit(int damage) {
    if (!hasWeapon) animator->setTrigger("stumble");
    stopHere();
    require<Health>().takeDamage(true, damage);
    m_animationHeld = true;
    fleeing = false;
    invoke("recoverchairhiteffect", 0.8f);
    engine().setTimeScale(0.25f);
    engine().setFixedDeltaTime(0.005f);
    invoke("resettime", 0.3f);
}

void EnemyBody::recoverFromHit() {
    m_animationHeld = false;
    idle();
}

void EnemyBody::restoreTimeScale() {
    debug("reset time called");
    engine().setTimeScale(1.f);
    engine().setFixedDeltaTime(0.02f);
    MatchController* gm = MatchController::instance.get();
    CameraCues* cam = CameraCues::instance.get();
    if (gm && !gm->enemies.empty() && cam) cam->zoomBackOut();
}

void EnemyBody::onDestroy() {
    restoreTimeScale();
    m_animationHeld = false;
    idle();
    if (!playerTransform) return;
    requireCharacter(playerTransform->object(), Side::Player).opponentGone(transform());
}

}  // namespace rb
