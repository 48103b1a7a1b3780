// The player controller in a small level: joystick movement and facing, the
// animation requests, pick-up and drop, hit reactions, the bat's life, the
// finish dance and the time reset at its end.
#include "tests/game/level_fixture.h"

namespace rb::test {

// Adds position and facing shortcuts to the level fixture, and a second, stripped controller for
// the missing-component cases. A test calls build() before it touches the player; tests with a
// table of cases build anew for each, so no state carries over from one case to the next.
class PlayerTest : public LevelFixture {
protected:
    vec3 pos() const { return playerObj->transform().position(); }
    vec3 facing() const { return playerObj->transform().forward(); }

    // A second player controller on an object that carries nothing else.
    PlayerController& bare() {
        // Made on first use and then reused, so repeated bare() calls within one case mean the
        // same controller. The step gives the new component a frame before the test calls into it.
        if (!m_bare) {
            m_bare = &scene->createObject("Bare").addComponent<PlayerController>();
            step();
        }
        return *m_bare;
    }
    // Runs `fn` as a callback of `owner`, the way the frame loop runs game code.
    void later(Component& owner, std::function<void()> fn) { engine->scheduler().after(&owner, 0.f, std::move(fn)); }

    // Not owned: it points into the scene that was current when bare() first ran. After another
    // build() it must be set back to null, or bare() would hand out a controller of the earlier
    // scene.
    PlayerController* m_bare = nullptr;
};

// The stick (x, y) maps to the world direction (-y, 0, x), so (0, 1) runs towards -x and (1, 0)
// towards +z. The last case also checks the scaling: a deflection of 0.8 covers 4.8 units in the
// second instead of 6.
TEST_F(PlayerTest, StickUpGoesToWorldMinusXAndRightToPlusZScaledByDeflection) {
    struct Case {
        vec2 stick;
        vec3 dir;
    } cases[] = {{{0, 1}, {-1, 0, 0}}, {{1, 0}, {0, 0, 1}}, {{0, -1}, {1, 0, 0}}, {{-0.8f, 0}, {0, 0, -1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "stick " << c.stick.x << "," << c.stick.y);
        build();
        step();
        const vec3 from = pos();
        stickTo(c.stick);
        runSeconds(1.0);
        stickTo({0, 0});
        // The walk is measured over one second at 6 units a second. The length tolerance of 0.15
        // leaves room for one lost physics step of 0.02 s, which is 0.12 units.
        vec3 moved = pos() - from;
        EXPECT_NEAR(moved.y, 0.f, 1e-4f);
        EXPECT_GT(glm::dot(glm::normalize(moved), c.dir), 0.999f);
        EXPECT_GT(glm::dot(facing(), c.dir), 0.99f);
        // Speed x deflection units a second (less the frame before the first step).
        EXPECT_NEAR(glm::length(moved), 6.f * glm::length(c.stick), 0.15f);
    }
}

// The run's pace is the player's speed whatever the frame rate.
TEST_F(PlayerTest, RunsItsSpeedInUnitsPerSecondAtEveryFrameRate) {
    for (float fps : {30.f, 60.f, 120.f, 144.f}) {
        SCOPED_TRACE(::testing::Message() << fps << " fps");
        build();
        const float dt = 1.f / fps;
        step(1, dt);
        stickTo({1.f, 0.f});
        runSeconds(0.5, dt);  // under way
        const vec3 from = pos();
        runSeconds(2.0, dt);
        // Two seconds at full deflection are 12 units. The 3 % allowed is 0.36 units over that
        // window, three physics steps' worth, because fixed steps of 0.02 s do not line up with
        // the frames at these rates.
        const float pace = glm::length(pos() - from) / 2.f;
        EXPECT_NEAR(pace, 6.f, 6.f * 0.03f);
        stickTo({0, 0});
    }
}

// Turning, the running animation and the level's start need less stick than walking does. The
// walking threshold is exclusive: exactly 0.5 stays put, 0.51 walks.
TEST_F(PlayerTest, HalfDeflectionTurnsAndRunsButDoesNotMove) {
    build();
    step();
    const vec3 from = pos();
    stickTo({0.5f, 0.f});
    runSeconds(0.5);
    EXPECT_LT(glm::length(pos() - from), 1e-4f);
    EXPECT_GT(glm::dot(facing(), vec3(0, 0, 1)), 0.99f);
    EXPECT_EQ(triggers("running"), 1);
    EXPECT_EQ(raised("Gamestart"), 1);
    // At 0.51 the pace is about 3 units a second, so half a second gives roughly 1.5 units. The
    // check asks for only 0.5, enough to tell walking from standing.
    stickTo({0.51f, 0.f});
    runSeconds(0.5);
    EXPECT_GT(pos().z - from.z, 0.5f);
}

TEST_F(PlayerTest, AWallStopsTheMoveAtTheRayHit) {
    // Set before build(), so the wall is part of the level from the start. Its centre at x = -3.5
    // and width of 1 put the near face at x = -3.
    beforeWake = [this] {
        SceneObject& wall = scene->createObject("Wall");
        wall.transform().setPosition(vec3(-3.5f, 1.f, 0.f));
        wall.addComponent<BoxCollider>().size = vec3(1.f, 3.f, 10.f);
    };
    build();
    step();
    stickTo({0.f, 1.f});
    // Three seconds of free running would cover 18 units, far beyond the wall, so a player that
    // ends near x = -2.5 was really stopped by it.
    runSeconds(3.0);
    // The capsule (radius 0.5) rests against the wall's face at x = -3; never through it.
    EXPECT_NEAR(pos().x, -2.5f, 0.11f);
    EXPECT_GE(pos().x, -3.01f);
}

// Held nearly straight at a wall, the player runs along it with the share of
// his speed that goes along the face, and stays out of it.
TEST_F(PlayerTest, HeldAtAWallAtASteepAngleRunsAlongIt) {
    // The same face at x = -3, but 30 units long, so that the slide along z cannot run off the
    // wall's end during the test.
    beforeWake = [this] {
        SceneObject& wall = scene->createObject("Wall");
        wall.transform().setPosition(vec3(-3.5f, 1.f, 0.f));
        wall.addComponent<BoxCollider>().size = vec3(1.f, 3.f, 30.f);
    };
    build();
    step();
    stickTo({0.f, 1.f});
    runSeconds(1.0);  // up against the face at x = -3
    const vec3 from = pos();
    const float a = glm::radians(12.f);  // off the wall's normal
    // A stick of full length: cos(a) presses towards the wall along -x, while sin(a) is the share
    // that goes along it towards +z.
    stickTo({std::sin(a), std::cos(a)});
    runSeconds(2.0);
    // sin(12°) is about 0.208, so the share along the face is 6 * 0.208 * 2 = 2.5 units in two
    // seconds. At least 80 % of that, about 2.0 units, has to be reached.
    EXPECT_GT(pos().z - from.z, 0.8f * 6.f * std::sin(a) * 2.f) << "held by the wall";
    EXPECT_GE(pos().x, -3.01f);
}

// Animation triggers belong to a change of state, not to a frame: 40 frames of running and 40 of
// standing give one trigger each. A trigger sent again each frame would show here as a count of
// 40.
TEST_F(PlayerTest, RunningAndIdleFireOnceEachAcrossManyFrames) {
    build();
    step(10);  // standing in the starting state fires nothing
    EXPECT_EQ(triggers("idle"), 0);
    stickTo({0.f, 1.f});
    step(40);
    stickTo({0.f, 0.f});
    step(40);
    EXPECT_EQ(triggers("running"), 1);
    EXPECT_EQ(triggers("idle"), 1);
    EXPECT_EQ(player->state, PlayerController::State::Idle);
}

// The expected triggers for each carried kind, first with the stick pushed and then at rest. With
// an enemy in range the chair and the bat still get their running animation, but the standing one
// is held back. The plant pot asks for neither.
TEST_F(PlayerTest, CarriedKindsPickTheirAnimations) {
    struct Case {
        PlayerController::Weapon kind;
        bool inrange;
        const char* moving;  // nullptr: no trigger
        const char* standing;
    } cases[] = {
        {PlayerController::Weapon::Gun, false, "pistolrun", "pistolidle"},
        {PlayerController::Weapon::Rifle, false, "rrun", "raim"},
        {PlayerController::Weapon::Chair, false, "crun", "cidle"},
        {PlayerController::Weapon::Chair, true, "crun", nullptr},
        {PlayerController::Weapon::Bat, true, "running", nullptr},
        {PlayerController::Weapon::Lamp, false, "running", "idle"},
        {PlayerController::Weapon::PlantPot, false, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        build();
        step();
        // The weapon is set by hand instead of through a pick-up event, so that the animations
        // counted below come from the movement alone.
        player->hasWeapon = true;
        player->heldWeapon = c.kind;
        // A stopped melee component keeps the flag as set here instead of
        // testing the range itself (the guard holds either way).
        if (c.inrange) melee->setEnabled(false);
        melee->inRange = c.inrange;
        trace.clear();
        stickTo({1.f, 0.f});
        step(10);
        stickTo({0.f, 0.f});
        step(10);
        // The total is compared as well as the named triggers, so an extra animation of another
        // name also fails. A chair in range expects 1 + 0, a plant pot 0 + 0.
        int anims = count({"\"kind\":\"anim\""});
        EXPECT_EQ(anims, (c.moving ? 1 : 0) + (c.standing ? 1 : 0));
        if (c.moving) {
            EXPECT_EQ(triggers(c.moving), 1);
        }
        if (c.standing) {
            EXPECT_EQ(triggers(c.standing), 1);
        }
    }
}

TEST_F(PlayerTest, DisabledMeleeHoldsTheStandingAnimationToo) {
    build();
    step();
    player->hasWeapon = true;
    player->heldWeapon = PlayerController::Weapon::Bat;
    // Running with the stick at rest is what normally brings on the standing animation. Here the
    // disabled melee component is enough to hold it back, although the test never sets the
    // in-range flag.
    player->state = PlayerController::State::Running;
    melee->setEnabled(false);
    step(10);
    EXPECT_EQ(count({"\"kind\":\"anim\""}), 0);
}

TEST_F(PlayerTest, StunnedPlayerNeitherTurnsNorAnimatesNorStartsTheLevel) {
    build();
    step();
    player->stunned = true;
    const quat turned = playerObj->transform().rotation();
    stickTo({1.f, 0.f});
    step(30);
    EXPECT_EQ(raised("Gamestart"), 0);
    EXPECT_EQ(count({"\"kind\":\"anim\""}), 0);
    // Compared exactly, without a tolerance: the stunned player's rotation must not be written
    // with even a slightly different value.
    EXPECT_EQ(playerObj->transform().rotation(), turned);
}

TEST_F(PlayerTest, StunnedPlayerKeepsBeingDrivenToTheLastTarget) {
    build();
    step();
    stickTo({1.f, 0.f});
    step(30);
    player->stunned = true;
    const vec3 at = pos();
    step(30);
    // At most the one offset stored before the stun: one physics step's walk.
    EXPECT_LE(glm::length(pos() - at), 6.f * 0.02f + 1e-4f);
    // Shows that the player was under way before the stun; without this the small distance above
    // would also pass for a player that never moved.
    EXPECT_GT(pos().z, 0.5f);
}

TEST_F(PlayerTest, PistolPickUpArmsAndDropFiresIdleWithoutChangingTheState) {
    build();
    step();
    // The event acts at once: the checks that follow hold before another frame has run, including
    // the filled bullet label. Only the animation state waits for the next step.
    events->playerGotGun.raise();
    EXPECT_TRUE(player->hasWeapon);
    EXPECT_EQ(player->heldWeapon, PlayerController::Weapon::Gun);
    EXPECT_TRUE(player->gunInHand->activeSelf());
    EXPECT_TRUE(player->rangeRing->activeSelf());
    EXPECT_TRUE(player->bulletLabel->activeSelf());
    EXPECT_TRUE(shooting->enabled());
    EXPECT_EQ(player->bulletLabel->getComponent<TextMesh>()->text(), "12");
    EXPECT_EQ(sounds("recoil"), 1);
    step();
    EXPECT_EQ(player->state, PlayerController::State::PistolIdle);
    // Set by hand so that the check after the drop proves the drop clears it. The shooting
    // component itself stays enabled when the gun is gone.
    player->canShoot = true;
    events->playerDroppedGun.raise();
    EXPECT_EQ(triggers("idle"), 1);
    EXPECT_EQ(player->state, PlayerController::State::PistolIdle);
    EXPECT_FALSE(player->canShoot);
    EXPECT_FALSE(player->gunInHand->activeSelf() || player->rangeRing->activeSelf() ||
                 player->bulletLabel->activeSelf());
    EXPECT_EQ(player->heldWeapon, PlayerController::Weapon::None);
    EXPECT_TRUE(shooting->enabled());
    step();  // standing unarmed: the state was not idle, so idle fires again
    EXPECT_EQ(triggers("idle"), 2);
}

TEST_F(PlayerTest, RiflePickUpAndDrop) {
    build();
    step();
    events->playerGotRifle.raise();
    EXPECT_TRUE(player->rifleInHand->activeSelf());
    EXPECT_EQ(player->heldWeapon, PlayerController::Weapon::Rifle);
    // Raised without a step after the pick-up, so no movement update can add a trigger and the
    // single idle counted below is the drop's own.
    events->playerDroppedRifle.raise();
    EXPECT_FALSE(player->rifleInHand->activeSelf());
    EXPECT_FALSE(player->hasWeapon);
    EXPECT_EQ(triggers("idle"), 1);
}

// Both times are measured in game time from the hit. The fixed step shrinks with the time scale,
// 0.02 * 0.25 = 0.005, so physics keeps its number of steps per frame.
TEST_F(PlayerTest, LampHitSlowsTheGameForAThirdOfASecondAndTheStunEndsAfterPointSix) {
    build();
    step();
    player->stunned = true;  // the enemy's swing began
    const double hit = gameTime();
    player->hitByLamp();
    EXPECT_EQ(triggers("stumble"), 1);
    EXPECT_EQ(health->hitPoints, 90);
    EXPECT_FLOAT_EQ(engine->time().timeScale, 0.25f);
    EXPECT_FLOAT_EQ(engine->time().fixedDeltaTime, 0.005f);
    double resetAt = -1, unstunAt = -1;
    // Minus one means not seen yet. The slow 0.3 s take about 72 frames at a quarter of 1/60 s,
    // and the other 0.3 s about 18 at full speed, so 400 frames are ample and the loop still ends
    // if a release never comes.
    for (int i = 0; i < 400 && (resetAt < 0 || unstunAt < 0); ++i) {
        step();
        if (resetAt < 0 && engine->time().timeScale == 1.f) resetAt = gameTime() - hit;
        if (unstunAt < 0 && !player->stunned) unstunAt = gameTime() - hit;
    }
    // Each moment can be noticed up to one frame late. The reset is seen while frames are still a
    // quarter as long in game time, the end of the stun once they have their full length, hence
    // the two tolerances.
    EXPECT_NEAR(resetAt, 0.3, 0.25 / 60 + 1e-6);
    EXPECT_NEAR(unstunAt, 0.6, 1.0 / 60 + 1e-6);
    EXPECT_FLOAT_EQ(engine->time().fixedDeltaTime, 0.02f);
    EXPECT_TRUE(logged("reset time called"));
}

TEST_F(PlayerTest, ChairAndBatHitsDamageAndReleaseTheStun) {
    build();
    step();
    player->hasWeapon = true;  // armed: no stumble
    player->stunned = true;
    player->hitByChair();
    EXPECT_EQ(health->hitPoints, 96);
    EXPECT_EQ(triggers("stumble"), 0);
    // The two runs check 0.55 s and 0.65 s after the hit, on either side of the release at 0.6 s.
    runSeconds(0.55);
    EXPECT_TRUE(player->stunned);
    runSeconds(0.1);
    EXPECT_FALSE(player->stunned);
    player->hitByBat();
    // The bat takes 20 from the 96 the chair left. Neither hit slows the game down, unlike the
    // lamp.
    EXPECT_EQ(health->hitPoints, 76);
    EXPECT_EQ(sounds("batsfx"), 1);
    EXPECT_FLOAT_EQ(engine->time().timeScale, 1.f);
}

TEST_F(PlayerTest, TheBatLeavesTheHandAfterFiveSecondsEvenMidSwing) {
    build();
    SceneObject& pickup = scene->createObject("BatPickup");
    BoxCollider& col = pickup.addComponent<BoxCollider>();
    MeshRenderer& mesh = pickup.addComponent<MeshRenderer>();
    step();
    // Puts the pickup in the state of one already taken, since the test skips the pick-up itself.
    // The end of the hand timer has to switch both components on again.
    col.setEnabled(false);
    mesh.setEnabled(false);
    player->hasWeapon = true;
    player->heldWeapon = PlayerController::Weapon::Bat;
    player->batInHand->setActive(true);
    gizmos->rangeImage->object().setActive(true);
    player->attacking = true;
    player->state = PlayerController::State::BatAttack;
    player->startHandTimer(weapons::named("bat"), &col, &mesh);
    runSeconds(4.95);
    EXPECT_TRUE(player->hasWeapon);
    EXPECT_FALSE(col.enabled());
    runSeconds(0.1);
    EXPECT_TRUE(col.enabled());
    EXPECT_TRUE(mesh.enabled());
    EXPECT_FALSE(player->batInHand->activeSelf());
    EXPECT_FALSE(player->hasWeapon);
    EXPECT_EQ(player->heldWeapon, PlayerController::Weapon::None);
    EXPECT_FALSE(gizmos->rangeImage->object().activeSelf());
    // The timer's end takes the weapon and hides the ring but leaves the running swing alone: the
    // attack flag and state stay, and no animation is requested.
    EXPECT_TRUE(player->attacking);
    EXPECT_EQ(player->state, PlayerController::State::BatAttack);
    EXPECT_EQ(count({"\"kind\":\"anim\""}), 0);
}

TEST_F(PlayerTest, WinningHidesBarAndRingAtOnceAndDancesASecondLater) {
    build();
    step();
    player->rangeRing->setActive(true);
    events->gameFinished.raise();
    // The bar's parent is what gets hidden, not the fill itself. This and the ring are checked
    // before any frame runs, then the dance is bracketed at 0.95 s and 1.05 s.
    SceneObject* holder = health->barFill->object().parent();
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_FALSE(player->rangeRing->activeSelf());
    EXPECT_EQ(triggers("idle"), 1);
    runSeconds(0.95);
    EXPECT_EQ(triggers("dance"), 0);
    runSeconds(0.1);
    EXPECT_EQ(triggers("dance"), 1);
    EXPECT_EQ(sounds("evilLaugh"), 1);
}

TEST_F(PlayerTest, DyingInSlowMotionLeavesNormalTime) {
    build(1);
    step();
    health->hitPoints = 1;
    player->hitByLamp();  // the hit kills: the lamp's slow motion is set after it
    EXPECT_FLOAT_EQ(engine->time().timeScale, 0.25f);
    step();
    // The player is gone a single step after the hit, long before the usual reset at 0.3 s could
    // come due. Normal time therefore has to return together with his death, or the game would
    // stay slow.
    EXPECT_FALSE(PlayerController::instance);
    EXPECT_FLOAT_EQ(engine->time().timeScale, 1.f);
    EXPECT_FLOAT_EQ(engine->time().fixedDeltaTime, 0.02f);
    EXPECT_EQ(raised("playerDies"), 1);
}

TEST_F(PlayerTest, AStunWithoutAHitIsReleasedAfterTwoSeconds) {
    build();
    step();
    player->stunned = true;  // the swinging enemy is destroyed before its hit lands
    runSeconds(1.9);
    EXPECT_TRUE(player->stunned);
    runSeconds(0.2);
    EXPECT_FALSE(player->stunned);
    // The log line tells this safety release from a hit's own release, which does not write it.
    EXPECT_TRUE(logged("stun released"));
    // A hit's own release comes first and the safety never fires for it.
    trace.clear();
    player->stunned = true;
    runSeconds(1.5);
    // The hit lands 1.5 s into the stun, so its release is due at 1.5 + 0.6 = 2.1 s, later than
    // the 2 s limit. The player must still be stunned at 2.0 s and free at 2.15 s without the
    // safety's log line.
    player->hitByChair();
    runSeconds(0.5);
    EXPECT_TRUE(player->stunned);
    runSeconds(0.15);
    EXPECT_FALSE(player->stunned);
    EXPECT_FALSE(logged("stun released"));
}

// A lookup the player's components cannot do without ends the callback with a
// null-reference line naming what was missing, in the words the logs always used.
TEST_F(PlayerTest, AFailedRequiredLookupNamesWhatIsMissing) {
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* line;
    } cases[] = {
        {"a hit on a player without health", [this] { later(bare(), [this] { bare().hitByBat(); }); },
         "NullReferenceException: Player.Health is missing on 'Bare'"},
        {"a gun taken by a player without a shooter", [this] { later(bare(), [this] { bare().takeGun(weapons::named("pistol")); }); },
         "NullReferenceException: Player.Shooting is missing on 'Bare'"},
        {"a bat's life ending on a player without a melee range",
         [this] {
             // The bare controller gets a bat and a ring so that those are not what the timer's
             // end finds missing; the range gizmos are.
             PlayerController& p = bare();
             p.batInHand = &child(p.object(), "Bat");
             p.rangeRing = &child(p.object(), "Radar");
             SceneObject& pickup = scene->createObject("BatPickup");
             p.startHandTimer(weapons::named("bat"), &pickup.addComponent<BoxCollider>(), &pickup.addComponent<MeshRenderer>());
             runSeconds(5.1);
         },
         "NullReferenceException: Player.playergizmos is missing on 'Bare'"},
        {"the finish with a health bar that has no holder",
         [this] {
             // Created at the top of the scene, so the bar has no parent to hide.
             health->barFill = &scene->createObject("LooseBar").transform();
             events->gameFinished.raise();
         },
         "NullReferenceException: Player.healthrenderer parent is missing on 'Player'"},
        {"a second survived hit on a character without an enemy controller",
         [this] {
             SceneObject& o = scene->createObject("Lone");
             Health& h = o.addComponent<Health>();
             // Ten points outlast both hits, so the second one goes the way of a survivor and
             // looks for the enemy controller instead of ending in death.
             h.hitPoints = 10;
             h.barFill = &child(child(o, "HealthBar"), "Bar").transform();
             step();
             later(h, [&h] {
                 h.takeDamage(true, 1);
                 h.takeDamage(true, 1);
             });
         },
         "NullReferenceException: Health.EnemyV2 is missing on 'Lone'"},
        {"an enemy's death under a match controller without a UI",
         [this] {
             scene->createObject("BareManagers").addComponent<MatchController>();
             SceneObject& o = scene->createObject("Doomed");
             Health& h = o.addComponent<Health>();
             h.hitPoints = 1;
             // Borrowed from the player's health, so that the death does not lack a ragdoll and
             // the missing UI is what the log names.
             h.ragdoll = health->ragdoll;
             h.barFill = &child(child(o, "HealthBar"), "Bar").transform();
             step();
             later(h, [&h] { h.takeDamage(true, 1); });
         },
         "NullReferenceException: Health.GuiManager is missing on 'Doomed'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        build();
        step();
        // build() has replaced the level, so the cached controller must be forgotten before the
        // case asks for bare() again.
        m_bare = nullptr;
        trace.clear();
        c.act();
        // Runs what the case queued through later(), whose callbacks wait for the scheduler even
        // with a delay of zero.
        step();
        EXPECT_TRUE(logged(c.line));
    }
}

}  // namespace rb::test
