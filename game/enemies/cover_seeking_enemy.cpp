#include "game/enemies/cover_seeking_enemy.h"

#include <string>

#include <glm/geometric.hpp>

#include "engine/animation/animator.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/type_builder.h"
#include "game/enemies/cover_position.h"
#include "game/enemies/enemy_bat_volume.h"
#include "game/flow/event_hub.h"
#include "game/flow/match_controller.h"
#include "game/player/shooter.h"

namespace rb {

namespace {
bool isZero(vec3 v) { return glm::dot(v, v) < 1e-10f; }
}  // namespace

void CoverSeekingEnemy::start() {
    navMesh = getComponent<NavMeshAgent>();
    animator = getComponent<Animator>();
    GM = &*MatchController::_instance;
    lastposition = &transform();
    playerTr = &GM->player->transform();
    invokeRepeating("trackplayer", 0.f, kTrackPeriod);
    getpositions();
    EventHub& hub = *EventHub::_instance;
    hub.player_havethe_gun.subscribe(this, [this] { runtcover2(); });
    hub.playerDies.subscribe(this, [this] {
        animator->setTrigger("dance");
        radar->setActive(false);
    });
}

void CoverSeekingEnemy::getpositions() {
    const auto& spots = positionsParent->object().children();
    for (size_t i = 0; i < spots.size(); ++i) {
        if (i >= coverpositions.size()) {
            // The designer's array is too short. The spots that fit are kept and the
            // enemy still hears the events; the rest of the spots are never used.
            log("IndexOutOfRangeException: E.coverpositions has " + std::to_string(coverpositions.size()) +
                " entries but positionsParent '" + positionsParent->object().path() + "' has " +
                std::to_string(spots.size()) + " children, on '" + object().path() + "' in start");
            return;
        }
        coverpositions[i] = &spots[i]->transform();
    }
}

void CoverSeekingEnemy::update() {
    const float dt = engine().time().deltaTime;
    if (trackingplayer) {
        trackingtime += dt;
        if (trackingtime > allowedtrackingtime) {
            // The tracking budget is spent: this enemy never tracks again.
            trackingplayer = false;
            cantrackplayer = false;
            trackingtime = 0.f;
        }
    }
    animationcontroller();
    if (GM->GameOver) return;
    const vec3 here = transform().position();
    if (playerTr && isZero(navMesh->desiredVelocity()) && glm::distance(here, playerTr->position()) < kFaceRange &&
        hasweapon)
        transform().setRotation(
            nlerp(transform().rotation(), lookRotation(playerTr->position() - here), dt * kTurnFactor));
    if (!isZero(navMesh->desiredVelocity()))
        transform().setRotation(
            nlerp(transform().rotation(), lookRotation(navMesh->desiredVelocity()), dt * kTurnFactor));
}

void CoverSeekingEnemy::animationcontroller() {
    if (!isZero(navMesh->velocity())) {
        if (!hasweapon) {
            run();
            return;
        }
        switch (Weapon) {
            case weapon::bat: batrunning(); break;
            case weapon::gun: pistolrunning(); break;
            case weapon::none: break;
        }
        return;
    }
    if (!isZero(navMesh->desiredVelocity())) return;  // about to move
    if (hasweapon && Weapon == weapon::gun) pistol_idle();
    else if (hasweapon && Weapon == weapon::none) return;
    else idle();
}

void CoverSeekingEnemy::trackplayer() {
    if (!hasweapon || !playerTr || !cantrackplayer) return;
    if (glm::distance(transform().position(), playerTr->position()) < kTrackRange) {
        trackingplayer = true;
        log("track player called");
        navMesh->setDestination(playerTr->position());
        navMesh->stoppingDistance = Weapon == weapon::bat ? 1.9f : 3.f;
    }
}

bool CoverSeekingEnemy::takecover() {
    navMesh->stoppingDistance = 0.3f;
    for (auto& spot : coverpositions) {
        CoverPosition& c = spot->object().require<CoverPosition>();
        if (c.occupied) continue;
        cover = true;
        navMesh->setDestination(spot->position());
        c.occupied = true;
        if (CoverPosition* previous = lastcoverposition.get()) previous->occupied = false;
        lastcoverposition = &c;
        return true;
    }
    return false;
}

void CoverSeekingEnemy::runtcover2() {
    SceneObject* gun = findgun();
    if (gun && !hasweapon) {
        navMesh->setDestination(gun->transform().position());
        navMesh->stoppingDistance = 0.1f;
        return;
    }
    takecover();
}

void CoverSeekingEnemy::runtocover() {
    if (SceneObject* gun = findgun()) {
        navMesh->setDestination(gun->transform().position());
        navMesh->stoppingDistance = 0.1f;
        log("gun for enemy is available");
        return;
    }
    if (!goingforcover) {
        takecover();
        return;
    }
    if (playerstate == State::running || hasweapon) return;
    if (takecover()) goingforcover = false;
}

void CoverSeekingEnemy::runtocoverwithgun() {
    if (canshoot || playerstate == State::pistolrunning) return;
    takecover();
    goingforcover = false;
}

SceneObject* CoverSeekingEnemy::findgun() {
    // Unlike the newer controller this one does not skip guns another enemy is running for.
    for (auto& g : GM->Gunsinscene)
        if (g->activeInHierarchy()) return g.get();
    return nullptr;
}

void CoverSeekingEnemy::gotogun() {
    if (hasweapon || canshoot) return;
    if (SceneObject* gun = findgun()) navMesh->setDestination(gun->transform().position());
}

void CoverSeekingEnemy::gunpicked() {
    require<Shooter>().setEnabled(true);
    hasweapon = true;
    Guninhand->setActive(true);
    radar->setActive(true);
    Bullettxt->setActive(true);
    Weapon = weapon::gun;
    navMesh->stoppingDistance = 3.f;
}

void CoverSeekingEnemy::batpicked() {
    GUnTimer->setActive(true);
    BatinHand->setActive(true);
    hasweapon = true;
    batradar->setActive(true);
}

void CoverSeekingEnemy::gundropped() {
    log("gun dropped called");
    hasweapon = false;
    Guninhand->setActive(false);
    radar->setActive(false);
    Bullettxt->setActive(false);
    Weapon = weapon::none;
    animator->setTrigger("idle");
    require<Shooter>().setEnabled(false);
    canshoot = false;
    navMesh->stoppingDistance = 0.1f;
}

void CoverSeekingEnemy::gothit() { navMesh->isStopped = true; }

void CoverSeekingEnemy::onshoot(int rem_bullets) { bull_TMP->setText(std::to_string(rem_bullets)); }

bool CoverSeekingEnemy::batHold() const { return playerbatscript->inrange && hasweapon; }

void CoverSeekingEnemy::setState(State s, const char* trigger, bool held) {
    if (playerstate == s || held) return;
    animator->setTrigger(trigger);
    playerstate = s;
}

// The state is compared first, so the bat trigger is looked at only when a change is due.
void CoverSeekingEnemy::run() {
    if (playerstate != State::running) setState(State::running, "running", batHold());
}
void CoverSeekingEnemy::idle() {
    if (playerstate != State::idle) setState(State::idle, "idle", batHold());
}
void CoverSeekingEnemy::pistolrunning() {
    if (playerstate != State::pistolrunning) setState(State::pistolrunning, "pistolrun", batHold());
}
void CoverSeekingEnemy::batrunning() {
    if (playerstate != State::batrunning) setState(State::batrunning, "batrun", batHold());
}
void CoverSeekingEnemy::pistol_idle() {
    if (playerstate != State::pistol_idle) setState(State::pistol_idle, "pistolidle", playerbatscript->inrange);
}

void CoverSeekingEnemy::registerType(Registry& r) {
    TypeBuilder<CoverSeekingEnemy>(r, "E")
        .refName("navMesh", &CoverSeekingEnemy::navMesh)
        .field("hasweapon", &CoverSeekingEnemy::hasweapon)
        .field("canshoot", &CoverSeekingEnemy::canshoot)
        .enumField("playerstate", &CoverSeekingEnemy::playerstate,
                   {"idle", "running", "pistol_idle", "pistolrunning", "batrunning", "bat_attack", "cover"})
        .refName("animator", &CoverSeekingEnemy::animator)
        .field("GUnTimer", &CoverSeekingEnemy::GUnTimer)
        .field("Guninhand", &CoverSeekingEnemy::Guninhand)
        .field("BatinHand", &CoverSeekingEnemy::BatinHand)
        .field("radar", &CoverSeekingEnemy::radar)
        .field("shurikeninhand", &CoverSeekingEnemy::shurikeninhand)
        .refName("GM", &CoverSeekingEnemy::GM)
        .field("reached_on_destination", &CoverSeekingEnemy::reached_on_destination)
        .refName("playerTr", &CoverSeekingEnemy::playerTr)
        .enumField("Weapon", &CoverSeekingEnemy::Weapon, {"gun", "bat", "none"})
        .field("playerbatscript", &CoverSeekingEnemy::playerbatscript)
        .field("bullettxt", &CoverSeekingEnemy::bullettxt)
        .field("positionsParent", &CoverSeekingEnemy::positionsParent)
        .field("gamestartgoToGunTime", &CoverSeekingEnemy::gamestartgoToGunTime)
        .field("trackingplayer", &CoverSeekingEnemy::trackingplayer)
        .field("cantrackplayer", &CoverSeekingEnemy::cantrackplayer)
        .field("trackingtime", &CoverSeekingEnemy::trackingtime)
        .field("allowedtrackingtime", &CoverSeekingEnemy::allowedtrackingtime)
        .field("RunpositionDistance_threshHold", &CoverSeekingEnemy::RunpositionDistance_threshHold)
        .field("interpositionDistance_threshHold", &CoverSeekingEnemy::interpositionDistance_threshHold)
        .field("batradar", &CoverSeekingEnemy::batradar)
        .field("shurikenradar", &CoverSeekingEnemy::shurikenradar)
        .field("coverpositions", &CoverSeekingEnemy::coverpositions)
        .field("cover", &CoverSeekingEnemy::cover)
        .refName("lastcoverposition", &CoverSeekingEnemy::lastcoverposition)
        .field("goingforcover", &CoverSeekingEnemy::goingforcover)
        .field("bull_TMP", &CoverSeekingEnemy::bull_TMP)
        .field("Bullettxt", &CoverSeekingEnemy::Bullettxt)
        .op("trackplayer", &CoverSeekingEnemy::trackplayer)
        .op("getpositions", &CoverSeekingEnemy::getpositions)
        .op("runtcover2", &CoverSeekingEnemy::runtcover2)
        .op("animationcontroller", &CoverSeekingEnemy::animationcontroller)
        .op("runtocover", &CoverSeekingEnemy::runtocover)
        .op("runtocoverwithgun", &CoverSeekingEnemy::runtocoverwithgun)
        .op("gotogun", &CoverSeekingEnemy::gotogun)
        .op("gunpicked", &CoverSeekingEnemy::gunpicked)
        .op("gundropped", &CoverSeekingEnemy::gundropped)
        .op("batpicked", &CoverSeekingEnemy::batpicked)
        .op("gothit", &CoverSeekingEnemy::gothit)
        .op("run", &CoverSeekingEnemy::run)
        .op("idle", &CoverSeekingEnemy::idle)
        .op("pistolrunning", &CoverSeekingEnemy::pistolrunning)
        .op("batrunning", &CoverSeekingEnemy::batrunning)
        .op("pistol_idle", &CoverSeekingEnemy::pistol_idle);
}

}  // namespace rb
