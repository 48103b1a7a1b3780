// The two older enemy controllers: the cover-seeking E and the approach and
// back-off Enemy, in a small level (with a navigation mesh where they walk).
#include <algorithm>

#include "engine/nav/nav_mesh_surface.h"
#include "engine/render/text_mesh.h"
#include "game/enemies/cover_position.h"
#include "game/enemies/cover_seeking_enemy.h"
#include "game/enemies/enemy_bat_volume.h"
#include "game/enemies/shoot_and_flee_enemy.h"
#include "game/weapons/shooter.h"
#include "tests/game/level_fixture.h"

namespace rb::test {

// Adds the E, its cover spots and a walkable floor to the level. The helpers are meant to run
// inside beforeWake, which build() calls once the managers and the player exist but before
// anything wakes, so fields set on an enemy there are in place when it wakes.
class LegacyTest : public LevelFixture {
protected:
    // Gives a 40 by 40 floor with its top at y = 0, reaching from -20 to 20 in x and z. The agent
    // radius is the same 0.4 that addEnemy gives its agents.
    void floorWithMesh() {
        buildFloor(40.f);
        auto& surface = scene->createObject("NavSurface").addComponent<NavMeshSurface>();
        surface.agentRadius = 0.4f;
        surface.agentHeight = 1.8f;
        surface.cellSize = 0.25f;  // coarse is plenty for an open floor, and quick to build
    }
    // An E with a radar ring, a bat trigger and `covers` cover spots (array of `slots`).
    CoverSeekingEnemy& addE(const std::string& name, vec3 at, int covers = 3, int slots = 3) {
        // The covers hang under a parent of their own rather than under the enemy, so they stay
        // put when it moves. They stand at x = -5 with z = 0, 3 and 6 for the default three.
        // Passing fewer slots than covers sets up the overflow that
        // TooFewCoverSlotsIsLoggedAndTheEStillHearsTheEvents checks.
        SceneObject& o = scene->createObject(name);
        o.setTag("enemy");
        o.transform().setPosition(at);
        o.addComponent<NavMeshAgent>();
        o.addComponent<Animator>();
        o.addComponent<Shooter>().isEnemy = true;
        CoverSeekingEnemy& e = o.addComponent<CoverSeekingEnemy>();
        e.rangeRing = &child(o, "Radar");
        e.gunInHand = &child(o, "Gun");
        e.bulletLabel = &child(o, "BulletText");
        e.bulletLabelText = &e.bulletLabel->addComponent<TextMesh>();
        e.batVolume = &child(o, "BatTrigger").addComponent<EnemyBatVolume>();
        // Long enough that tracking does not run out in a test that is about something else; the
        // test of the time limit lowers it to 1.
        e.allowedTrackingTime = 10.f;
        SceneObject& parent = scene->createObject(name + "Covers");
        for (int i = 0; i < covers; ++i) {
            SceneObject& c = child(parent, "Cover" + std::to_string(i + 1));
            c.transform().setPosition(vec3(-5.f, 0.f, 3.f * float(i)));
            // Kept in creation order, so with a single E spotsOf[0] is its Cover1. A second E
            // appends its own three after those of the first.
            spotsOf.push_back(&c.addComponent<CoverPosition>());
        }
        e.coverSpotsParent = &parent.transform();
        e.coverSpots.resize(size_t(slots));
        return e;
    }
    // Asks for the log kind as well as the text, so the same words in another sort of trace entry
    // do not count.
    int logs(const std::string& line) const { return count({"\"kind\":\"log\"", line}); }
    std::vector<CoverPosition*> spotsOf;
};

// The limit is exclusive: 6.9 tracks and exactly 7 does not. Player and enemy both stand at y = 1,
// so the distance in the table is the true distance between them. The stopping distance follows
// the weapon and not the tracking, which is why the untracked pistol rows still expect 3 and only
// the unarmed row keeps 0.
TEST_F(LegacyTest, ArmedETracksThePlayerOnlyWithinSevenUnits) {
    struct Case {
        float distance;
        bool armed;
        CoverSeekingEnemy::Weapon weapon;
        bool tracks;
        float stopping;
    } cases[] = {
        {6.9f, true, CoverSeekingEnemy::Weapon::Gun, true, 3.f},
        {6.9f, true, CoverSeekingEnemy::Weapon::Bat, true, 1.9f},
        {7.f, true, CoverSeekingEnemy::Weapon::Gun, false, 3.f},  // the pistol it starts with: 3
        {9.f, true, CoverSeekingEnemy::Weapon::Gun, false, 3.f},
        {3.f, false, CoverSeekingEnemy::Weapon::Gun, false, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.distance << (c.armed ? " armed" : " unarmed"));
        CoverSeekingEnemy* e = nullptr;
        // The level is built anew for each row but the trace carries over; without clearing it the
        // second row would count the first row's log line too and find 2 instead of 1.
        trace.clear();
        // No mesh: the enemy stays exactly where it is put.
        beforeWake = [&] {
            e = &addE("Legacy", vec3(c.distance, 1.f, 0.f));
            e->hasWeapon = c.armed;
            e->heldWeapon = c.weapon;
        };
        build();
        // The first look, at 0 s, comes before the player's first push: nothing.
        step();
        EXPECT_FALSE(e->trackingPlayer);
        startMatch();
        // One period holds one more look at the player, hence exactly one log line when the row
        // tracks.
        runSeconds(CoverSeekingEnemy::kTrackPeriod);
        EXPECT_EQ(e->trackingPlayer, c.tracks);
        EXPECT_EQ(logs("track player called"), c.tracks ? 1 : 0);
        EXPECT_FLOAT_EQ(e->navAgent->stoppingDistance, c.stopping);
        if (c.tracks) {
            EXPECT_EQ(e->navAgent->destination(), vec3(0.f, 1.f, 0.f));
        }
    }
}

// With looks every 0.8 s, tracking starts at 0.8 s and its one second is spent at about 1.8 s. The
// checks at 1.7 s and 1.9 s stand on either side of that. The look at 1.6 s logs again but does
// not restart the clock, or tracking would last until 2.6 s.
TEST_F(LegacyTest, TrackingEndsForGoodOnceItsTimeIsSpent) {
    CoverSeekingEnemy* e = nullptr;
    beforeWake = [&] {
        e = &addE("Legacy", vec3(4.f, 1.f, 0.f));
        e->hasWeapon = true;
        e->allowedTrackingTime = 1.f;
    };
    build();
    step();
    startMatch();
    runSeconds(1.7);
    EXPECT_EQ(logs("track player called"), 2);  // at 0.8 and 1.6 s, the first push between 0 and 0.8
    EXPECT_TRUE(e->trackingPlayer);
    runSeconds(0.2);
    EXPECT_FALSE(e->trackingPlayer);
    EXPECT_FALSE(e->canTrackPlayer);
    EXPECT_FLOAT_EQ(e->trackingTime, 0.f);
    // Three seconds have room for at least three more looks, and the enemy still stands 4 units
    // away, well in range. The count stays at 2 because canTrackPlayer remains false, not because
    // the player is too far off.
    runSeconds(3.0);
    EXPECT_EQ(logs("track player called"), 2);
}

// The checks follow each raise() with no step between, so the enemy has to choose its goal inside
// the event handler itself. Only spots[1] is switched on, which shows that the search passes over
// the inactive gun before it.
TEST_F(LegacyTest, PlayerArmingSendsAnUnarmedEToTheFirstActiveGunElseTheFirstFreeCover) {
    CoverSeekingEnemy* e = nullptr;
    beforeWake = [&] { e = &addE("Legacy", vec3(6.f, 1.f, 6.f)); };
    build();
    step();
    // A gun lies active: it runs for it and claims no cover.
    spots[1]->setActive(true);
    events->playerGotGun.raise();
    EXPECT_EQ(e->navAgent->destination(), spots[1]->transform().position());
    EXPECT_FLOAT_EQ(e->navAgent->stoppingDistance, 0.1f);
    EXPECT_FALSE(e->tookCover);
    EXPECT_FALSE(spotsOf[0]->occupied);

    // No gun: the first free spot; the next time the next one, the first released.
    spots[1]->setActive(false);
    events->playerGotGun.raise();
    EXPECT_TRUE(e->tookCover);
    EXPECT_TRUE(spotsOf[0]->occupied);
    EXPECT_EQ(e->navAgent->destination(), spotsOf[0]->transform().position());
    EXPECT_FLOAT_EQ(e->navAgent->stoppingDistance, 0.3f);
    // The spot it holds must still count as taken while it looks for the next. If it were released
    // first, the search would find Cover1 free and choose it again.
    events->playerGotGun.raise();
    EXPECT_FALSE(spotsOf[0]->occupied);
    EXPECT_TRUE(spotsOf[1]->occupied);
    EXPECT_EQ(e->navAgent->destination(), spotsOf[1]->transform().position());
}

TEST_F(LegacyTest, AnArmedEIgnoresTheGunAndTakesCover) {
    CoverSeekingEnemy* e = nullptr;
    beforeWake = [&] {
        e = &addE("Legacy", vec3(6.f, 1.f, 6.f));
        e->hasWeapon = true;
    };
    build();
    step();
    // An active gun is on offer, the same lure that draws an unarmed E, so going to the cover
    // shows that hasWeapon decides.
    spots[0]->setActive(true);
    events->playerGotGun.raise();
    EXPECT_TRUE(spotsOf[0]->occupied);
    EXPECT_EQ(e->navAgent->destination(), spotsOf[0]->transform().position());
}

TEST_F(LegacyTest, WhenEverySpotIsTakenCoverDoesNothing) {
    CoverSeekingEnemy* e = nullptr;
    beforeWake = [&] { e = &addE("Legacy", vec3(6.f, 1.f, 6.f)); };
    build();
    step();
    // Marked after the first frame, so nothing done while waking can undo it, and before the event
    // that starts the search.
    for (auto* s : spotsOf) s->occupied = true;
    const vec3 before = e->navAgent->destination();
    events->playerGotGun.raise();
    EXPECT_FALSE(e->tookCover);
    EXPECT_EQ(e->navAgent->destination(), before);
    for (auto* s : spotsOf) EXPECT_TRUE(s->occupied);
}

// Both enemies listen to the same hub, so one raise() has to reach each of them, and exactly once.
TEST_F(LegacyTest, EveryEDancesAndHidesItsRingWhenThePlayerDies) {
    CoverSeekingEnemy* a = nullptr;
    CoverSeekingEnemy* b = nullptr;
    beforeWake = [&] {
        a = &addE("LegacyA", vec3(6.f, 1.f, 6.f));
        b = &addE("LegacyB", vec3(-6.f, 1.f, 6.f));
    };
    build();
    step();
    events->playerDied.raise();
    EXPECT_EQ(triggers("LegacyA", "dance"), 1);
    EXPECT_EQ(triggers("LegacyB", "dance"), 1);
    EXPECT_FALSE(a->rangeRing->activeSelf());
    EXPECT_FALSE(b->rangeRing->activeSelf());
}

// Three covers go into two slots. The error must cost only the third cover: both slots are filled,
// and the enemy still answers playerGotGun and playerDied, so the overflow does not keep it from
// subscribing.
TEST_F(LegacyTest, TooFewCoverSlotsIsLoggedAndTheEStillHearsTheEvents) {
    CoverSeekingEnemy* e = nullptr;
    beforeWake = [&] { e = &addE("Legacy", vec3(6.f, 1.f, 6.f), 3, 2); };
    build();
    step();
    EXPECT_TRUE(logged("IndexOutOfRangeException: E.coverpositions has 2 entries"));
    ASSERT_EQ(e->coverSpots.size(), 2u);
    EXPECT_TRUE(e->coverSpots[1]);
    events->playerGotGun.raise();
    EXPECT_TRUE(spotsOf[0]->occupied);
    events->playerDied.raise();
    EXPECT_EQ(triggers("Legacy", "dance"), 1);
}

// At 20 units the enemy is far outside its tracking range, so only the bat trigger matters. The
// flag is set by hand, with no collision behind it. Once it clears, five frames give a single
// trigger, since the trigger goes with the change of state and is not repeated on every frame.
TEST_F(LegacyTest, StateTriggersAreHeldWhileThePlayerIsInTheBatTrigger) {
    CoverSeekingEnemy* e = nullptr;
    beforeWake = [&] {
        e = &addE("Legacy", vec3(20.f, 1.f, 0.f));
        e->hasWeapon = true;
        e->heldWeapon = CoverSeekingEnemy::Weapon::Gun;
        e->batVolume->playerInside = true;
    };
    build();
    step(5);
    EXPECT_EQ(triggers("Legacy", "pistolidle"), 0);
    EXPECT_EQ(e->state, CoverSeekingEnemy::State::Idle);
    e->batVolume->playerInside = false;
    step(5);
    EXPECT_EQ(triggers("Legacy", "pistolidle"), 1);
    EXPECT_EQ(e->state, CoverSeekingEnemy::State::PistolIdle);
}

// The two distances lie on either side of kFaceRange. At 2 the enemy has a second to turn right
// round, and a dot product above 0.99 means it ends within about 8 degrees of the player; at 3 its
// forward vector must not change at all.
TEST_F(LegacyTest, AnArmedStandingEFacesThePlayerOnlyWithinTwoAndAHalfUnits) {
    for (float d : {2.f, 3.f}) {
        SCOPED_TRACE(d);
        CoverSeekingEnemy* e = nullptr;
        beforeWake = [&] {
            e = &addE("Legacy", vec3(0.f, 1.f, d));  // player at the origin, behind it
            e->hasWeapon = true;
        };
        build();
        const vec3 before = e->transform().forward();
        runSeconds(1.0);
        const vec3 toPlayer(0.f, 0.f, -1.f);
        if (d < CoverSeekingEnemy::kFaceRange) EXPECT_GT(glm::dot(e->transform().forward(), toPlayer), 0.99f);
        else EXPECT_EQ(e->transform().forward(), before);
    }
}

// Runs the older Enemy on a real navigation mesh, since these tests measure where it walks. Most
// start with buildWith(), which returns with the match already started, so the next step is the
// first in which the enemy may act.
class OldEnemyTest : public LegacyTest {
protected:
    // The stopping distance is set before waking because the controller treats an agent that
    // already has one differently from an agent at 0.
    ShootAndFleeEnemy& addEnemy(vec3 at, bool pistol, float stopping = 0.f) {
        SceneObject& o = scene->createObject("OldEnemy");
        o.setTag("enemy");
        o.transform().setPosition(at);
        auto& agent = o.addComponent<NavMeshAgent>();
        agent.radius = 0.4f;
        agent.stoppingDistance = stopping;
        o.addComponent<Animator>();
        o.addComponent<Shooter>().isEnemy = true;
        ShootAndFleeEnemy& e = o.addComponent<ShootAndFleeEnemy>();
        e.hasPistol = pistol;
        return e;
    }
    // Measured on the ground plane, as the player stands at y = 1 and the enemies are placed at y
    // = 0.
    float toPlayer(const ShootAndFleeEnemy& e) const {
        vec3 d = e.transform().position() - playerObj->transform().position();
        d.y = 0.f;
        return glm::length(d);
    }
    void buildWith(vec3 enemyAt, bool pistol, float stopping = 0.f) {
        // Captures by copy because the function is kept in a member and outlives this call's
        // arguments.
        beforeWake = [=, this] {
            floorWithMesh();
            enemy = &addEnemy(enemyAt, pistol, stopping);
        };
        build();
        body->setKinematic(true);  // the player stands still
        // It stands until the first push, which comes after the first frame.
        const vec3 before = enemy->transform().position();
        step(3, 0.02f);
        // Compares x and z only, so a change of height as the agent settles on the mesh does not
        // count as walking.
        EXPECT_LT(glm::distance(vec2(enemy->transform().position().x, enemy->transform().position().z),
                                vec2(before.x, before.z)),
                  1e-4f);
        EXPECT_FALSE(enemy->isInvoking("setdest"));
        startMatch();
    }
    ShootAndFleeEnemy* enemy = nullptr;
};

TEST_F(OldEnemyTest, APistolEnemyFarOffClosesInWithStoppingDistanceFour) {
    buildWith(vec3(9.f, 0.f, 0.f), true);
    EXPECT_FLOAT_EQ(enemy->getComponent<NavMeshAgent>()->stoppingDistance, 0.f);
    step(1, 0.02f);
    EXPECT_FLOAT_EQ(enemy->navAgent->stoppingDistance, 4.f);
    EXPECT_FLOAT_EQ(enemy->navAgent->angularSpeed, 0.f);
    // The start is 9 units away, so it has to gain more than 2 units in this second.
    runSeconds(1.0);
    EXPECT_LT(toPlayer(*enemy), 7.f);
}

// The counterpart of the test above: with 2 already set, neither the stopping distance of 4 nor
// the turning speed of 0 is applied.
TEST_F(OldEnemyTest, AStoppingDistanceAlreadySetIsKept) {
    buildWith(vec3(9.f, 0.f, 0.f), true, 2.f);
    step(1, 0.02f);
    EXPECT_FLOAT_EQ(enemy->navAgent->stoppingDistance, 2.f);
    EXPECT_FLOAT_EQ(enemy->navAgent->angularSpeed, 120.f);
}

TEST_F(OldEnemyTest, FleePointIsSetOncePerSecondFromTheFirstPhysicsStep) {
    // Fleeing along +x from near the left edge, so that every flee point (ten
    // units on) is a new point on the floor rather than the same edge point.
    buildWith(vec3(-11.f, 0.f, 0.f), false);
    // Puts the player 3 units to the left of the enemy, so the first flee point is near x = -1,
    // far from the floor's edge at x = 20.
    playerObj->transform().setPosition(vec3(-14.f, 1.f, 0.f));
    NavMeshAgent& agent = *enemy->getComponent<NavMeshAgent>();
    int changes = 0;
    vec3 last = agent.destination();
    const double began = gameTime();
    // Ending half a second after the call at 3 s leaves room for small timing differences without
    // letting in a fifth change.
    while (gameTime() < began + 3.5) {
        step();
        if (agent.destination() != last) {
            ++changes;
            last = agent.destination();
        }
    }
    EXPECT_EQ(changes, 4);                         // at 0, 1, 2 and 3 s
    EXPECT_FLOAT_EQ(agent.stoppingDistance, 0.f);  // unarmed: never touched
}

// Ten units on from x = 14 would be x = 24, past the edge at 20, so the goal is held to the floor.
// The start distance is 4, and gaining 4 more along this line means reaching about x = 18.
TEST_F(OldEnemyTest, FleeingLeadsAwayFromThePlayerWhereverTheyStand) {
    // Player at x 10, enemy just beyond him: the flee point lies further out
    // along +x (clamped to the floor), not back beside the player.
    beforeWake = [this] {
        floorWithMesh();
        playerObj->transform().setPosition(vec3(10.f, 1.f, 0.f));
        enemy = &addEnemy(vec3(14.f, 0.f, 0.f), false);
    };
    build();
    body->setKinematic(true);
    step();
    startMatch();
    const float start = toPlayer(*enemy);
    float closest = start;
    for (int i = 0; i < 240; ++i) {
        step();
        // Sampled on every step, because a run past the player and out the other side could still
        // end far enough away to satisfy the final distance.
        closest = std::min(closest, toPlayer(*enemy));
    }
    EXPECT_GT(closest, start - 0.1f) << "never runs back past the player";
    EXPECT_GT(toPlayer(*enemy), start + 4.f);
    EXPECT_GT(enemy->transform().position().x, 17.f);
}

// dropGun() cancels the repeating call and resets stopping distance and speed at once, without
// waiting for a step. The next physics step starts the call again, now for an unarmed enemy.
TEST_F(OldEnemyTest, DroppingTheGunStopsTheFleeCallsUntilTheNextPhysicsStep) {
    buildWith(vec3(6.f, 0.f, 0.f), true);
    step(1, 0.02f);
    EXPECT_TRUE(enemy->isInvoking("setdest"));
    enemy->dropGun();
    EXPECT_FALSE(enemy->isInvoking("setdest"));
    EXPECT_FLOAT_EQ(enemy->navAgent->stoppingDistance, 0.f);
    EXPECT_FLOAT_EQ(enemy->navAgent->speed, 4.f);
    enemy->hasPistol = false;
    step(1, 0.02f);
    EXPECT_TRUE(enemy->isInvoking("setdest"));
}

// The count is a lower bound, since how often the trigger fires is not the point; that pistolrun
// never fires is.
TEST_F(OldEnemyTest, AnimationFollowsTheAgentsVelocityAndThePistol) {
    buildWith(vec3(3.f, 0.f, 0.f), false);
    runSeconds(0.5);
    EXPECT_GE(triggers("OldEnemy", "running"), 1);  // fleeing
    EXPECT_EQ(triggers("OldEnemy", "pistolrun"), 0);
}

}  // namespace rb::test
