// The weapon timer ring and the alert mark, in a small level.
#include "engine/camera/camera.h"
#include "engine/ui/image.h"
#include "game/enemies/alert_trigger.h"
#include "game/world/weapon_timer_ring.h"
#include "tests/game/level_fixture.h"

namespace rb::test {

// Runs game time forward and compares what is shown at chosen moments: how full a radial ring is
// while a countdown drains it, and how large a mark is as it pops up and shrinks. Both fixtures
// create their objects in the beforeWake hook, so fields and references are set before the
// components wake, and then build and step the level. Expected values follow from elapsed game
// time, so the tests wait by the game clock rather than by a fixed number of frames.
class GuntimerTest : public LevelFixture {
protected:
    void buildTimer(float time, bool isenemy) {
        // The hook is stored in a member and outlives this call, so time and isenemy are captured
        // by copy.
        beforeWake = [=, this] {
            SceneObject& o = scene->createObject("GunTimer");
            ring = &child(o, "Ring").addComponent<Image>();
            ring->fillMethod = Image::FillMethod::Radial;
            timer = &o.addComponent<WeaponTimerRing>();
            // Set before the component wakes, because the reset test expects initialGunTime to
            // have taken this value.
            timer->gunTime = time;
            timer->forEnemy = isenemy;
            timer->fillImage = ring;
        };
        build();
        step();
    }
    void runFor(double seconds) {
        const double end = gameTime() + seconds;
        while (gameTime() + 1e-6 < end) step();
    }
    Image* ring = nullptr;
    WeaponTimerRing* timer = nullptr;
};

TEST_F(GuntimerTest, GunCountdownEmptiesTheRingOverTime) {
    buildTimer(8.f, false);
    timer->startGunCountdown();
    runFor(4.0);
    // Four of eight seconds leave 1 - 4/8 = 0.5. The tolerance of 0.005 is worth 0.04 s of this
    // countdown, enough for a frame of delay at the start.
    EXPECT_NEAR(ring->fillAmount, 0.5f, 0.005f);
    runFor(4.0);
    EXPECT_FLOAT_EQ(ring->fillAmount, 0.f);
    // Running on past the end shows that the fill stays at zero and does not go below it or start
    // again.
    runFor(1.0);
    EXPECT_FLOAT_EQ(ring->fillAmount, 0.f);
    EXPECT_TRUE(timer->object().activeSelf());  // stays shown, empty
}

TEST_F(GuntimerTest, BatCountdownEmptiesAFreshRingInFiveSeconds) {
    buildTimer(8.f, false);
    EXPECT_FLOAT_EQ(timer->batTime, 5.f);
    timer->startBatCountdown();
    runFor(2.5);
    // 2.5 of the bat's 5 seconds leave 0.5. Had the gun's 8 seconds been used, about 0.69 would be
    // left.
    EXPECT_NEAR(ring->fillAmount, 0.5f, 0.005f);
    runFor(2.5);
    EXPECT_FLOAT_EQ(ring->fillAmount, 0.f);
}

TEST_F(GuntimerTest, TimeOverRestoresThePlayersTimeButNotAnEnemys) {
    for (bool isenemy : {false, true}) {
        SCOPED_TRACE(isenemy ? "enemy" : "player");
        buildTimer(8.f, isenemy);
        EXPECT_FLOAT_EQ(timer->initialGunTime, 8.f);
        // Moved away from the initial 8, so that a restored time can be told from one that was
        // left alone.
        timer->gunTime = 3.f;
        sound->timerSource->object().setActive(true);
        timer->startGunCountdown();
        // One of three seconds drains about a third of the ring, so a fill of 1 after
        // finishCountdown has to come from a reset.
        runFor(1.0);
        timer->finishCountdown();
        EXPECT_FLOAT_EQ(timer->gunTime, isenemy ? 3.f : 8.f);
        EXPECT_FLOAT_EQ(ring->fillAmount, 1.f);
        EXPECT_FALSE(timer->object().activeSelf());
        EXPECT_FALSE(sound->timerSource->object().activeSelf());  // ticking silenced
        // Shown again later, the ring is still full: the old countdown ended with the reset.
        runFor(1.0);
        timer->object().setActive(true);
        step();
        EXPECT_FLOAT_EQ(ring->fillAmount, 1.f);
    }
}

// The trigger is a cube of side 2 around (5, 1, 0), so it reaches from 4 to 6 in x and from -1 to
// 1 in z. Tests enter it by moving the player to its centre.
class AlertTest : public LevelFixture {
protected:
    void buildAlert() {
        beforeWake = [this] {
            SceneObject& cam = scene->createObject("Main Camera");
            cam.setTag("MainCamera");
            cam.addComponent<Camera>();
            vcam->transform().setPosition(vec3(5.f, 12.f, -8.f));
            SceneObject& o = scene->createObject("Alert");
            o.transform().setPosition(vec3(5.f, 1.f, 0.f));
            auto& trigger = o.addComponent<BoxCollider>();
            trigger.isTrigger = true;
            trigger.size = vec3(2.f);
            alert = &o.addComponent<AlertTrigger>();
            mark = &child(o, "Mark");
            mark->transform().setLocalScale(vec3(0.f));
            alert->alertSprite = &mark->addComponent<SpriteRenderer>();
        };
        build();
        // A kinematic body stays where a test puts it; otherwise gravity would pull the player
        // down from y = 1.
        body->setKinematic(true);
        step(2);
    }
    float markScale() const { return mark->transform().localScale().x; }
    void runFor(double seconds) {
        const double end = gameTime() + seconds;
        while (gameTime() + 1e-6 < end) step();
    }
    AlertTrigger* alert = nullptr;
    SceneObject* mark = nullptr;
};

TEST_F(AlertTest, PlayerEntryTurnsToTheCameraPopsUpAndShrinksASecondLater) {
    buildAlert();
    playerObj->transform().setPosition(vec3(5.f, 1.f, 0.f));
    step(2);  // the entry
    // The camera stands where the live virtual camera put it.
    const vec3 toCam = glm::normalize(Camera::main()->transform().position() - vec3(5.f, 1.f, 0.f));
    EXPECT_NEAR(glm::distance(alert->transform().forward(), toCam), 0.f, 1e-4f);
    // The three waits add up to 0.15, 0.95 and 1.35 s after the entry: grown, still held, and
    // gone.
    runFor(0.15);
    EXPECT_NEAR(markScale(), AlertTrigger::kShownScale, 1e-4f);
    runFor(0.8);
    EXPECT_NEAR(markScale(), AlertTrigger::kShownScale, 1e-4f);  // held for a second
    runFor(0.4);
    EXPECT_NEAR(markScale(), 0.f, 1e-4f);
    EXPECT_NEAR(mark->transform().localScale().z, 0.f, 1e-4f);
}

TEST_F(AlertTest, EveryPopUpSchedulesItsOwnShrinkAndNoneIsCancelled) {
    buildAlert();
    // Moves the player out to z = 8 first, because a new entry needs him to have left. Each move
    // gets two frames so that the physics notices it.
    auto enter = [&] {
        playerObj->transform().setPosition(vec3(5.f, 1.f, 8.f));
        step(2);
        playerObj->transform().setPosition(vec3(5.f, 1.f, 0.f));
        step(2);
    };
    enter();
    const double first = gameTime();
    // Times are measured from the first entry and not from the last call, so the four frames spent
    // in each enter() do not add up to a drift.
    auto runTo = [&](double t) {
        while (gameTime() + 1e-6 < first + t) step();
    };
    runTo(0.6);
    enter();  // pops from the shown scale; its shrink is due about 1.7 s after the first entry
    runTo(1.3);
    EXPECT_NEAR(markScale(), 0.f, 1e-4f) << "the first shrink is not put off by the second entry";
    enter();
    runTo(1.55);
    EXPECT_NEAR(markScale(), AlertTrigger::kShownScale, 1e-4f);
    // The third pop-up began at about 1.3 s, so its own shrink is not due before about 2.3 s. A
    // mark gone by 1.95 s was shrunk by the second entry's timer, due near 1.7 s.
    runTo(1.95);
    EXPECT_NEAR(markScale(), 0.f, 1e-4f) << "the second entry's shrink cuts the third pop-up short";
}

TEST_F(AlertTest, OtherTagsShowNothing) {
    buildAlert();
    for (const char* tag : {"enemy", "bullet"}) {
        SceneObject& o = scene->createObject(std::string("Visitor-") + tag);
        o.setTag(tag);
        o.transform().setPosition(vec3(5.f, 1.f, 0.f));
        auto& b = o.addComponent<Rigidbody>();
        // Without gravity the visitors do not drop out of the trigger they are created in.
        b.useGravity = false;
        o.addComponent<SphereCollider>();
    }
    runFor(1.0);
    EXPECT_FLOAT_EQ(markScale(), 0.f);
}

}  // namespace rb::test
