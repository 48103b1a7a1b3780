// Hit points, the bar, the punch, the vibration, the run-away order and death,
// for the player and for enemies, in a small level.
#include "engine/core/services.h"
#include "tests/game/level_fixture.h"

namespace rb::test {

// Every test here hits through takeDamage and reads the result from the fields, the bar, the
// camera noise, the body's scale or the trace. Values that must be in place when Health wakes go
// through beforeWake; the others are set on the built level.
class HealthTest : public LevelFixture {
protected:
    // The fill is scaled along x, so 1 is a full bar and 0 an empty one.
    float barScale(Health& h) const { return h.barFill->localScale().x; }
    Health& enemyHealth(int i) { return *enemies[size_t(i)]->getComponent<Health>(); }
    int ragdolls() const { return count({"\"kind\":\"spawn\"", "ragdoll_player"}); }
};

// Whether a hit kills depends on the points held before it, not on its size: 20 hit by 20 leaves 0
// and lives, 2 hit by 5 leaves -3 and lives, but 1 hit by 1 dies at once.
TEST_F(HealthTest, HitsFromHealthTwoUpLiveOnAndTheNextHitKills) {
    struct Case {
        int start, hit;
        bool diesAtFirstHit;
        float bar;  // after the first hit, if it survives: hit points below 0 leave it empty, not stretched
    } cases[] = {{20, 20, false, 0.f}, {100, 30, false, 0.7f}, {2, 5, false, 0.f}, {1, 1, true, 0}, {0, 1, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start << " hit by " << c.hit);
        // The bar shows the share of the starting points, so 100 hit by 30 must read 0.7. The
        // start value therefore has to be in place before Health wakes.
        beforeWake = [&] { health->hitPoints = c.start; };
        build();
        step();
        trace.clear();
        health->takeDamage(true, c.hit);
        if (c.diesAtFirstHit) {
            EXPECT_FALSE(health->living);
            EXPECT_EQ(health->hitPoints, c.start);  // the killing hit is not subtracted
            EXPECT_EQ(raised("playerDies"), 1);
            EXPECT_EQ(ragdolls(), 1);
            EXPECT_EQ(sounds("dead"), 1);
            // The player's object goes away with the next frame, not inside takeDamage, so
            // instance is only checked after a step.
            step();
            EXPECT_FALSE(PlayerController::instance);
            continue;
        }
        step();
        EXPECT_TRUE(health->living);
        EXPECT_EQ(health->hitPoints, c.start - c.hit);
        EXPECT_FLOAT_EQ(barScale(*health), c.bar);
        // The next hit of any size kills once fewer than 2 points are left.
        const bool nextKills = health->hitPoints < 2;
        // After 100 - 30 there are 70 points and this hit is survived; after 20 - 20 or 2 - 5
        // there are 0 or -3, and it kills.
        health->takeDamage(true, 1);
        EXPECT_EQ(health->living, !nextKills);
        EXPECT_EQ(raised("playerDies"), nextKills ? 1 : 0);
        step();
        EXPECT_EQ(bool(PlayerController::instance), !nextKills);
    }
}

// An enemy of this level starts with 10 points, so four hits of 1 leave 6 and none of them kills.
TEST_F(HealthTest, EveryOtherSurvivedHitSendsTheEnemyRunning) {
    build(2);
    step();
    Health& h = enemyHealth(0);
    EnemyBody& e = *enemies[0];
    h.takeDamage(true, 1);
    EXPECT_FALSE(e.fleeing);
    h.takeDamage(true, 1);
    EXPECT_TRUE(e.fleeing);
    // Cleared by hand, since otherwise the flag left by the second hit would hide whether the
    // third one sets it.
    e.fleeing = false;
    h.takeDamage(true, 1);
    EXPECT_FALSE(e.fleeing);
    h.takeDamage(true, 1);
    EXPECT_TRUE(e.fleeing);
}

TEST_F(HealthTest, ShakeFreeHitsNeitherShakeNorPunch) {
    build(2);
    step();
    Health& h = enemyHealth(0);
    h.takeDamage(true, 5);
    // Three frames would be enough for a punch to change the scale, so an exact 1 afterwards shows
    // that none was started.
    step(3);
    EXPECT_EQ(h.hitPoints, 5);
    EXPECT_FLOAT_EQ(barScale(h), 0.5f);
    EXPECT_FLOAT_EQ(vcam->noiseAmplitudeGain, 0.f);
    EXPECT_EQ(h.transform().localScale(), vec3(1.f));
}

TEST_F(HealthTest, EnemyHitsShakeTheCameraForItsTimer) {
    build(2);
    step();
    enemyHealth(0).takeDamage(false, 1);
    EXPECT_FLOAT_EQ(vcam->noiseAmplitudeGain, 2.f);
    runSeconds(0.1);
    enemyHealth(1).takeDamage(false, 1);  // restarts the 0.3 s
    // Now 0.38 s after the first hit and 0.28 s after the second: without the restart the shake
    // would have ended at 0.3 s. The two hits land on different enemies, yet they extend one and
    // the same shake.
    runSeconds(0.28);
    EXPECT_FLOAT_EQ(vcam->noiseAmplitudeGain, 2.f);
    runSeconds(0.05);
    EXPECT_FLOAT_EQ(vcam->noiseAmplitudeGain, 0.f);
}

TEST_F(HealthTest, PlayerBatHitVibratesOnPhonesAndPunchesUnlessCarryingAChair) {
    engine->services().vibration->isMobile = true;
    build(1);
    step();
    player->heldWeapon = PlayerController::Weapon::Chair;
    health->takeDamage(false, 20);
    EXPECT_EQ(engine->services().vibration->count(), 1);
    EXPECT_EQ(engine->services().vibration->lastMilliseconds(), 50);
    step(5);
    EXPECT_EQ(playerObj->transform().localScale(), vec3(1.f));
    EXPECT_FLOAT_EQ(vcam->noiseAmplitudeGain, 0.f);  // the player never shakes the camera

    player->heldWeapon = PlayerController::Weapon::Bat;
    health->takeDamage(false, 20);
    // The punch is followed frame by frame because only its peak shows that it ran: it has to pass
    // 1.1, stay within 1.25 and be back at 1 by the fifteenth frame.
    float peak = 0.f;
    for (int i = 0; i < 15; ++i) {
        step();
        peak = std::max(peak, playerObj->transform().localScale().x);
    }
    EXPECT_GT(peak, 1.1f);
    EXPECT_LE(peak, 1.25f + 1e-3f);
    EXPECT_NEAR(playerObj->transform().localScale().x, 1.f, 1e-4f);
}

TEST_F(HealthTest, DesktopPlayerDoesNotVibrate) {
    build();
    step();
    health->takeDamage(false, 1);
    EXPECT_EQ(engine->services().vibration->count(), 0);
}

// A new hit comes every 5 frames, while the punch before it is still running. If a punch took the
// current, enlarged scale as its rest, the peak would climb past 1.25 and the body would not
// settle at 1.
TEST_F(HealthTest, QuickHitsRestartThePunchFromTheRestingScale) {
    build(2);
    step();
    Health& h = enemyHealth(0);
    h.hitPoints = 100;
    float peak = 0.f;
    for (int hit = 0; hit < 4; ++hit) {
        h.takeDamage(false, 1);
        for (int i = 0; i < 5; ++i) {
            step();
            peak = std::max(peak, h.transform().localScale().x);
        }
    }
    EXPECT_LE(peak, 1.25f + 1e-3f);
    runSeconds(0.3);
    EXPECT_NEAR(h.transform().localScale().x, 1.f, 1e-4f);
}

TEST_F(HealthTest, EnemyDeathLeavesTheListAndOnlyTheLastRaisesGamefinishOnce) {
    build(2);
    step();
    Health& first = enemyHealth(0);
    first.hitPoints = 1;
    first.takeDamage(false, 1);
    EXPECT_EQ(gm->enemies.size(), 1u);
    EXPECT_EQ(gui->items.indicators.remainingKillsText->text(), "1");
    EXPECT_EQ(sounds("dead"), 2);  // an enemy's death sounds twice
    EXPECT_EQ(raised("Gamefinish"), 0);
    step();

    // Two projectiles reach the last enemy in the same step.
    Health& last = enemyHealth(1);
    last.hitPoints = 1;
    last.takeDamage(false, 1);
    // This enemy is already dead but its object still exists until the next step, so the second
    // hit must change nothing: one Gamefinish, and two ragdolls in all, one for each enemy.
    last.takeDamage(false, 1);
    EXPECT_EQ(raised("Gamefinish"), 1);
    EXPECT_TRUE(gm->enemies.empty());
    EXPECT_EQ(gui->items.indicators.remainingKillsText->text(), "0");
    EXPECT_EQ(ragdolls(), 2);
    EXPECT_TRUE(gm->won());
    step();
    EXPECT_EQ(count({"\"kind\":\"destroy\"", "Enemy"}), 2);
}

TEST_F(HealthTest, MissingEventHubIsSkippedOnDeath) {
    build();
    step();
    scene->destroyImmediate(*managers);
    trace.clear();
    health->hitPoints = 1;
    // No sound manager either: the death ends at its sound, as a logged error.
    engine->scheduler().after(health, 0.f, [this] { health->takeDamage(true, 1); });
    // The scheduled hit runs inside this step, where its failure ends up in the log instead of in
    // the test.
    step();
    EXPECT_TRUE(logged("SoundManager._instance is missing"));
    // The ragdoll is there although the death stopped at the sound, so it has to be spawned before
    // the sound is played.
    EXPECT_EQ(ragdolls(), 1);
}

}  // namespace rb::test
