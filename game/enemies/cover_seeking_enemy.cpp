/*
 * Drives the enemy from three sides: the frame update spends the tracking budget, picks the
 * animation and turns the body; a repeating call aims the agent at a nearby player; hub events
 * send it to a gun or a cover spot. These errands share one nav agent, so the latest destination
 * and stopping distance replace the earlier ones. `hasWeapon` and `heldWeapon` together decide
 * what it may do and how it looks doing it. `start` has to run first, since it fetches the agent,
 * animator and player that the rest relies on.
 */
#include "game/enemies/cover_seeking_enemy.h"

#include <string>

#include <glm/geometric.hpp>

#include "engine/animation/animator.h"
#include "engine/core/math.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/render/text_mesh.h"
#include "engine/runtime/engine.h"
#include "engine/scene/type_builder.h"
#include "game/characters/animation_state.h"
#include "game/enemies/cover_position.h"
#include "game/enemies/enemy_bat_volume.h"
#include "game/flow/event_hub.h"
#include "game/flow/match_controller.h"
#include "game/weapons/shooter.h"
#include "game/weapons/weapon_table.h"

namespace rb {

namespace {
// Compares the squared length, so a vector shorter than 1e-5 counts as zero.
bool isZero(vec3 v) { return glm::dot(v, v) < 1e-10f; }
}  // namespace

void CoverSeekingEnemy::start() {
    navAgent = getComponent<NavMeshAgent>();
    animator = getComponent<Animator>();
    // The match controller and its player must already exist when this runs.
    m_match = &*MatchController::instance;
    m_lastPosition = &transform();
    m_playerTransform = &m_match->player->transform();
    // One that starts with a pistol holds it as one taken from a spot, with its bullets.
    if (hasWeapon && heldWeapon == Weapon::Gun) {
        // Added before `pickUpGun`, which grants no bullets itself and writes the current count to
        // the label.
        require<Shooter>().bulletCount += weapons::record(weapons::named("pistol")).fire.bulletsPerPickup;
        pickUpGun();
    }
    // Scheduled by op name, so the string must match the one in `registerType`. The conditions for
    // tracking are tested anew at each call.
    invokeRepeating("trackplayer", 0.f, kTrackPeriod);
    collectCoverSpots();
    EventHub& hub = *EventHub::instance;
    hub.playerGotGun.subscribe(this, [this] { runForGunOrCover(); });
    // The dance trigger goes straight to the animator: `state` has no value for it and keeps its
    // old one.
    hub.playerDied.subscribe(this, [this] {
        animator->setTrigger("dance");
        rangeRing->setActive(false);
    });
}

// Child i goes into entry i, replacing what the scene put there. With 5 children and 3 entries,
// children 0 to 2 are stored and child 3 ends the loop with the log; with fewer children, the
// later entries stay as they were.
void CoverSeekingEnemy::collectCoverSpots() {
    const auto& spots = coverSpotsParent->object().children();
    for (size_t i = 0; i < spots.size(); ++i) {
        if (i >= coverSpots.size()) {
            // The designer's array is too short. The spots that fit are kept and the
            // enemy still hears the events; the rest of the spots are never used.
            log("IndexOutOfRangeException: E.coverpositions has " + std::to_string(coverSpots.size()) +
                " entries but positionsParent '" + coverSpotsParent->object().path() + "' has " +
                std::to_string(spots.size()) + " children, on '" + object().path() + "' in start");
            return;
        }
        coverSpots[i] = &spots[i]->transform();
    }
}

void CoverSeekingEnemy::update() {
    const float dt = engine().time().deltaTime;
    // `trackPlayer` sets this flag and leaving its range does not clear it, so once tracking has
    // begun the clock runs on even while the player is far away.
    if (trackingPlayer) {
        trackingTime += dt;
        // A budget of 0 is spent in the first tracked frame with a positive time step.
        if (trackingTime > allowedTrackingTime) {
            // The tracking budget is spent: this enemy never tracks again.
            trackingPlayer = false;
            // Stops new destinations only: the agent still walks to the last one it was given.
            canTrackPlayer = false;
            trackingTime = 0.f;
        }
    }
    // Comes before the game-over return, so the animation still follows the agent after the match;
    // only the turning below ends.
    updateAnimation();
    if (m_match->gameOver) return;
    const vec3 here = transform().position();
    // The desired velocity splits the turning into two exclusive cases: at rest an armed enemy
    // faces a player nearer than 2.5, under way it faces its path. At 60 frames a second the blend
    // factor is 10/60, about a sixth of the way per frame.
    if (m_playerTransform && isZero(navAgent->desiredVelocity()) &&
        glm::distance(here, m_playerTransform->position()) < kFaceRange && hasWeapon)
        transform().setRotation(
            nlerp(transform().rotation(), lookRotation(m_playerTransform->position() - here), dt * kTurnFactor));
    if (!isZero(navAgent->desiredVelocity()))
        transform().setRotation(
            nlerp(transform().rotation(), lookRotation(navAgent->desiredVelocity()), dt * kTurnFactor));
}

// Sorts by the agent's velocities: really moving picks a run, wanting to move but still standing
// keeps the present animation, and neither picks an idle.
void CoverSeekingEnemy::updateAnimation() {
    if (!isZero(navAgent->velocity())) {
        if (!hasWeapon) {
            run();
            return;
        }
        switch (heldWeapon) {
            case Weapon::Bat: batRun(); break;
            case Weapon::Gun: pistolRun(); break;
            // Armed with no named weapon: there is no run to match, so the present animation
            // stays.
            case Weapon::None: break;
        }
        return;
    }
    if (!isZero(navAgent->desiredVelocity())) return;  // about to move
    // A bat has no idle of its own: it falls through to the plain idle, like an unarmed enemy.
    if (hasWeapon && heldWeapon == Weapon::Gun) pistolIdle();
    else if (hasWeapon && heldWeapon == Weapon::None) return;
    else idle();
}

void CoverSeekingEnemy::trackPlayer() {
    // Nothing hostile before the player's first push.
    if (!MatchController::underWay()) return;
    // The repeating call is not cancelled when the budget runs out; `canTrackPlayer` turns it into
    // a no-op.
    if (!hasWeapon || !m_playerTransform || !canTrackPlayer) return;
    if (glm::distance(transform().position(), m_playerTransform->position()) < kTrackRange) {
        trackingPlayer = true;
        debug("track player called");
        navAgent->setDestination(m_playerTransform->position());
        // Set at every call because cover and gun runs leave 0.3 or 0.1 on the agent, which would
        // bring it right up against the player.
        navAgent->stoppingDistance = heldWeapon == Weapon::Bat ? 1.9f : 3.f;
    }
}

// Takes the first free spot in list order, not the nearest. The enemy's own spot is still marked
// occupied during the search, so a repeated call moves it elsewhere: alone with two spots, it
// alternates between them. When all are taken it returns false and keeps its old claim and
// destination.
bool CoverSeekingEnemy::takeCover() {
    navAgent->stoppingDistance = 0.3f;
    for (auto& spot : coverSpots) {
        CoverPosition& c = spot->object().require<CoverPosition>();
        if (c.occupied) continue;
        tookCover = true;
        navAgent->setDestination(spot->position());
        c.occupied = true;
        // The old spot is freed only once a new one is claimed, so a failed search does not give
        // it away.
        if (CoverPosition* previous = m_lastCoverSpot.get()) previous->occupied = false;
        m_lastCoverSpot = &c;
        return true;
    }
    return false;
}

void CoverSeekingEnemy::runForGunOrCover() {
    SceneObject* gun = findGun();
    // An armed enemy goes for cover even when a gun lies free.
    if (gun && !hasWeapon) {
        navAgent->setDestination(gun->transform().position());
        navAgent->stoppingDistance = 0.1f;
        return;
    }
    takeCover();
}

void CoverSeekingEnemy::runToCover() {
    if (SceneObject* gun = findGun()) {
        navAgent->setDestination(gun->transform().position());
        navAgent->stoppingDistance = 0.1f;
        debug("gun for enemy is available");
        return;
    }
    // With the flag clear, cover is taken whatever the enemy is doing. With it set, the request is
    // ignored while the enemy runs or is armed.
    if (!goingForCover) {
        takeCover();
        return;
    }
    if (state == State::Running || hasWeapon) return;
    // The flag stays set when no spot was free, so a later call can try again.
    if (takeCover()) goingForCover = false;
}

void CoverSeekingEnemy::runToCoverWithGun() {
    if (canShoot || state == State::PistolRunning) return;
    takeCover();
    // Cleared whether or not a spot was found, unlike in `runToCover`.
    goingForCover = false;
}

// Returns the first active gun in the match's list, whatever its distance, or null when none is
// active; callers must test for that.
SceneObject* CoverSeekingEnemy::findGun() {
    // Unlike the newer controller this one does not skip guns another enemy is running for.
    for (auto& g : m_match->gunsInScene)
        if (g->activeInHierarchy()) return g.get();
    return nullptr;
}

void CoverSeekingEnemy::goToGun() {
    if (hasWeapon || canShoot) return;
    if (SceneObject* gun = findGun()) navAgent->setDestination(gun->transform().position());
}

void CoverSeekingEnemy::pickUpGun() {
    require<Shooter>().setEnabled(true);
    hasWeapon = true;
    gunInHand->setActive(true);
    rangeRing->setActive(true);
    bulletLabel->setActive(true);
    heldWeapon = Weapon::Gun;
    // Holds the enemy off at shooting distance; `dropGun` sets 0.1 again so that it can walk right
    // up to the next gun.
    navAgent->stoppingDistance = 3.f;
    showBulletCount(require<Shooter>().bulletCount);
}

void CoverSeekingEnemy::pickUpBat() {
    weaponTimer->setActive(true);
    batInHand->setActive(true);
    hasWeapon = true;
    batRangeRing->setActive(true);
}

void CoverSeekingEnemy::dropGun() {
    debug("gun dropped called");
    hasWeapon = false;
    gunInHand->setActive(false);
    rangeRing->setActive(false);
    bulletLabel->setActive(false);
    heldWeapon = Weapon::None;
    animator->setTrigger("idle");
    require<Shooter>().setEnabled(false);
    // Left set, it would keep `goToGun` and `runToCoverWithGun` from doing anything.
    canShoot = false;
    navAgent->stoppingDistance = 0.1f;
}

// Reads `heldWeapon` alone. That starts as Gun even when `hasWeapon` is false, so ask `armed()`
// whether the weapon counts.
WeaponKind CoverSeekingEnemy::held() const {
    switch (heldWeapon) {
        case Weapon::Gun: return weapons::named("pistol");
        case Weapon::Bat: return weapons::named("bat");
        case Weapon::None: break;
    }
    return weapons::named("fists");
}

// Kinds other than pistol and bat collapse to None, so `held()` then answers fists rather than the
// kind passed in. `hasWeapon` is not touched.
void CoverSeekingEnemy::setHeld(WeaponKind kind) {
    if (kind == weapons::named("pistol")) heldWeapon = Weapon::Gun;
    else if (kind == weapons::named("bat")) heldWeapon = Weapon::Bat;
    else heldWeapon = Weapon::None;
}

// Null for kinds without a hand model here, fists included.
Ref<SceneObject> CoverSeekingEnemy::handModel(WeaponKind kind) const {
    if (kind == weapons::named("pistol")) return gunInHand;
    if (kind == weapons::named("bat")) return batInHand;
    return nullptr;
}

SceneObject& CoverSeekingEnemy::meleeRangeImage() const { return *batRangeRing; }

void CoverSeekingEnemy::stopOnHit() { navAgent->isStopped = true; }

void CoverSeekingEnemy::showBulletCount(int rem_bullets) { bulletLabelText->setText(std::to_string(rem_bullets)); }

// Any weapon in hand counts, not just a bat.
bool CoverSeekingEnemy::batHold() const { return batVolume->playerInside && hasWeapon; }

// A held request is dropped, not queued. `updateAnimation` asks again every frame, so the change
// comes once the hold ends.
void CoverSeekingEnemy::setState(State s, const char* trigger, bool held) {
    if (!held) requestAnimationState(state, s, animator, trigger);
}

// The state is compared first, so the bat trigger is looked at only when a change is due.
void CoverSeekingEnemy::run() {
    if (state != State::Running) setState(State::Running, "running", batHold());
}
void CoverSeekingEnemy::idle() {
    if (state != State::Idle) setState(State::Idle, "idle", batHold());
}
void CoverSeekingEnemy::pistolRun() {
    if (state != State::PistolRunning) setState(State::PistolRunning, "pistolrun", batHold());
}
void CoverSeekingEnemy::batRun() {
    if (state != State::BatRunning) setState(State::BatRunning, "batrun", batHold());
}
void CoverSeekingEnemy::pistolIdle() {
    // `updateAnimation` calls this only when armed, where the test equals `batHold()`; called by
    // its op name, it also holds back an unarmed enemy.
    if (state != State::PistolIdle) setState(State::PistolIdle, "pistolidle", batVolume->playerInside);
}

namespace {
// Set-up fills coverpositions from the children of positionsParent, one entry
// each: a shorter array leaves the spots past its end unused, and a spot
// without coverposition ends every cover search that reaches it.
std::string auditCoverSpots(const CoverSeekingEnemy& e) {
    const Transform* parent = e.coverSpotsParent.get();
    if (!parent) return "";
    const auto& spots = parent->object().children();
    // Only a surplus of children is reported; spare entries pass.
    if (spots.size() > e.coverSpots.size())
        return "has " + std::to_string(e.coverSpots.size()) + " entries but positionsParent '" +
               parent->object().path() + "' has " + std::to_string(spots.size()) +
               " cover spots: the spots past the last entry are never used";
    for (const auto& spot : spots)
        if (!spot->getComponent<CoverPosition>())
            return "cover spot '" + spot->path() + "' carries no coverposition: the cover search stops there";
    return "";
}
}  // namespace

void CoverSeekingEnemy::registerType(Registry& r) {
    // The strings are the names that scenes and scheduled calls use, and case counts: `bullettxt`
    // and `Bullettxt` are two different fields. Enum names are listed in the order of the enum
    // values, so "bat_attack" comes sixth for `State::BatAttack`, which is 5; a new value needs
    // its name at the same position.
    TypeBuilder<CoverSeekingEnemy>(r, "E")
        .needs({"positionsParent", "playerbatscript", "radar"})
        .audit("coverpositions", &auditCoverSpots)
        .refName("navMesh", &CoverSeekingEnemy::navAgent)
        .field("hasweapon", &CoverSeekingEnemy::hasWeapon)
        .field("canshoot", &CoverSeekingEnemy::canShoot)
        .enumField("playerstate", &CoverSeekingEnemy::state,
                   {"idle", "running", "pistol_idle", "pistolrunning", "batrunning", "bat_attack", "cover"})
        .refName("animator", &CoverSeekingEnemy::animator)
        .field("GUnTimer", &CoverSeekingEnemy::weaponTimer)
        .field("Guninhand", &CoverSeekingEnemy::gunInHand)
        .field("BatinHand", &CoverSeekingEnemy::batInHand)
        .field("radar", &CoverSeekingEnemy::rangeRing)
        .field("shurikeninhand", &CoverSeekingEnemy::shurikenInHand)
        .refName("GM", &CoverSeekingEnemy::m_match)
        .field("reached_on_destination", &CoverSeekingEnemy::reachedDestination)
        .refName("playerTr", &CoverSeekingEnemy::m_playerTransform)
        .enumField("Weapon", &CoverSeekingEnemy::heldWeapon, {"gun", "bat", "none"})
        .field("playerbatscript", &CoverSeekingEnemy::batVolume)
        .field("bullettxt", &CoverSeekingEnemy::unusedBulletLabel)
        .field("positionsParent", &CoverSeekingEnemy::coverSpotsParent)
        .field("gamestartgoToGunTime", &CoverSeekingEnemy::gunFetchDelay)
        .field("trackingplayer", &CoverSeekingEnemy::trackingPlayer)
        .field("cantrackplayer", &CoverSeekingEnemy::canTrackPlayer)
        .field("trackingtime", &CoverSeekingEnemy::trackingTime)
        .field("allowedtrackingtime", &CoverSeekingEnemy::allowedTrackingTime)
        .field("RunpositionDistance_threshHold", &CoverSeekingEnemy::runPositionDistanceThreshold)
        .field("interpositionDistance_threshHold", &CoverSeekingEnemy::interPositionDistanceThreshold)
        .field("batradar", &CoverSeekingEnemy::batRangeRing)
        .field("shurikenradar", &CoverSeekingEnemy::shurikenRangeRing)
        .field("coverpositions", &CoverSeekingEnemy::coverSpots)
        .field("cover", &CoverSeekingEnemy::tookCover)
        .refName("lastcoverposition", &CoverSeekingEnemy::m_lastCoverSpot)
        .field("goingforcover", &CoverSeekingEnemy::goingForCover)
        .field("bull_TMP", &CoverSeekingEnemy::bulletLabelText)
        .field("Bullettxt", &CoverSeekingEnemy::bulletLabel)
        .op("trackplayer", &CoverSeekingEnemy::trackPlayer)
        .op("getpositions", &CoverSeekingEnemy::collectCoverSpots)
        .op("runtcover2", &CoverSeekingEnemy::runForGunOrCover)
        .op("animationcontroller", &CoverSeekingEnemy::updateAnimation)
        .op("runtocover", &CoverSeekingEnemy::runToCover)
        .op("runtocoverwithgun", &CoverSeekingEnemy::runToCoverWithGun)
        .op("gotogun", &CoverSeekingEnemy::goToGun)
        .op("gunpicked", &CoverSeekingEnemy::pickUpGun)
        .op("gundropped", &CoverSeekingEnemy::dropGun)
        .op("batpicked", &CoverSeekingEnemy::pickUpBat)
        .op("gothit", &CoverSeekingEnemy::stopOnHit)
        .op("run", &CoverSeekingEnemy::run)
        .op("idle", &CoverSeekingEnemy::idle)
        .op("pistolrunning", &CoverSeekingEnemy::pistolRun)
        .op("batrunning", &CoverSeekingEnemy::batRun)
        .op("pistol_idle", &CoverSeekingEnemy::pistolIdle);
}

}  // namespace rb
