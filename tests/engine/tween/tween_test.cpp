// Easing curves against reference values, and tween lifetimes.
#include <cmath>

#include "engine/tween/tween.h"
#include "tests/engine/test_support.h"

namespace rb::test {
namespace {

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

class Easing : public ::testing::TestWithParam<EaseCase> {};

// The enum's integer value indexes the table, so the names must stay in Ease's declaration order.
// Test names have to be unique within the suite: t is cut to whole hundredths, giving
// OutExpo_at_50 and OutExpo_at_100, and two cases of one curve closer than that would clash.
std::string easeCaseName(const ::testing::TestParamInfo<EaseCase>& info) {
    static const char* names[] = {"Linear", "Spring", "Punch",   "Shake",   "OutBack",
                                  "InBack", "InCirc", "OutCirc", "OutExpo", "OutQuad"};
    return std::string(names[int(info.param.ease)]) + "_at_" + std::to_string(int(info.param.t * 100));
}

TEST_P(Easing, MatchesReference) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(evaluateEase(c.ease, c.t), c.expected, 1e-3f);
}

// The values follow from the usual formulas: OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, OutCirc is
// sqrt(1 - 0.25) = 0.866025 and InCirc is 1 minus that. OutBack and InBack mirror each other, so
// their values at 0.5 add up to 1.
INSTANTIATE_TEST_SUITE_P(Curves, Easing,
                         ::testing::Values(EaseCase{Ease::Linear, 0.3f, 0.3f}, EaseCase{Ease::OutQuad, 0.5f, 0.75f},
                                           EaseCase{Ease::InCirc, 0.5f, 0.133975f},
                                           EaseCase{Ease::OutCirc, 0.5f, 0.866025f},
                                           EaseCase{Ease::OutExpo, 0.5f, 0.96875f}, EaseCase{Ease::OutExpo, 1.f, 1.f},
                                           EaseCase{Ease::OutBack, 0.5f, 1.0876975f},
                                           EaseCase{Ease::InBack, 0.5f, -0.0876975f}, EaseCase{Ease::Spring, 1.f, 1.f},
                                           EaseCase{Ease::Spring, 0.f, 0.f}, EaseCase{Ease::Punch, 0.f, 0.f},
                                           EaseCase{Ease::Punch, 1.f, 0.f}, EaseCase{Ease::Shake, 0.25f, 0.866025f},
                                           EaseCase{Ease::Shake, 1.f, 0.f}),
                         easeCaseName);

// Samples both curves at 1001 points, ends included. Punch is 0 at both ends, so its height shows
// only in the largest sample, and Spring has to pass 1 somewhere before settling there.
TEST(EasingShape, PunchSwellsNearOneEarlyAndSpringOvershoots) {
    float peak = 0, springPeak = 0;
    for (int i = 0; i <= 1000; ++i) {
        peak = std::max(peak, evaluateEase(Ease::Punch, i / 1000.f));
        springPeak = std::max(springPeak, evaluateEase(Ease::Spring, i / 1000.f));
    }
    EXPECT_NEAR(peak, 1.f, 0.05f);
    EXPECT_GT(springPeak, 1.f);
}

class Tweens : public EngineTest {
protected:
    // The base SetUp creates the engine that emptyScene uses, so it has to run first. Both
    // pointers are borrowed: the engine holds the scene, and obj must not be used once a test
    // destroys it.
    void SetUp() override {
        EngineTest::SetUp();
        scene = &emptyScene();
        obj = &scene->createObject("A");
    }
    Scene* scene = nullptr;
    SceneObject* obj = nullptr;
};

// Halfway through 0.5 s the value should be 3. One frame moves it by about 0.067, so the tolerance
// of 0.1 forgives a single frame. Starting v at -1, outside the range 2 to 4, exposes a callback
// that never ran.
TEST_F(Tweens, ValueReachesEndAndCompletesOnce) {
    float v = -1;
    int done = 0;
    engine->tweens().value(obj, 2, 4, 0.5f, [&](float x) { v = x; }).onComplete([&] { ++done; });
    runSeconds(0.25);
    EXPECT_NEAR(v, 3, 0.1);
    runSeconds(0.5);
    EXPECT_FLOAT_EQ(v, 4);
    EXPECT_EQ(done, 1);
}

// Punch is 0 at its end, so the scale returns to 2 and never settles on the 2.5 passed as the
// goal. One frame is 1/60 of 0.2 s, about 0.083 of the way.
TEST_F(Tweens, PunchScaleComesBackToStart) {
    obj->transform().setLocalScale(vec3(2));
    engine->tweens().scale(*obj, vec3(2.5f), 0.2f).setEase(Ease::Punch);
    step();  // near the punch's peak
    EXPECT_GT(obj->transform().localScale().x, 2.4f);
    runSeconds(0.3);
    EXPECT_NEAR(obj->transform().localScale().x, 2.f, 1e-5);
}

TEST_F(Tweens, BoundTweenEndsWithItsObjectAndCancelAllStopsTweens) {
    int updates = 0;
    engine->tweens().value(obj, 0, 1, 1, [&](float) { ++updates; });
    scene->destroy(*obj);
    step();
    // The count is sampled one frame after the destroy, so an update during the frame of removal
    // does not matter; only later ones would fail the test.
    int before = updates;
    step(10);
    EXPECT_EQ(updates, before);

    auto& b = scene->createObject("B");
    engine->tweens().move(b, vec3(10, 0, 0), 1);
    runSeconds(0.5);
    engine->tweens().cancelAll(b);
    float x = b.transform().position().x;
    // Another second would have carried the move to x = 10 had it survived the cancel.
    runSeconds(1);
    EXPECT_FLOAT_EQ(b.transform().position().x, x);
    EXPECT_EQ(engine->tweens().activeCount(), 0u);
}

TEST_F(Tweens, DelayRealTimeAndRepeat) {
    engine->setTimeScale(0.f);
    float scaled = 0, real = 0;
    engine->tweens().value(obj, 0, 1, 0.1f, [&](float v) { scaled = v; });
    // Delay and duration add up to 0.2 s of real time. At 0.15 s the tween is about halfway, and
    // at 0.25 s it is past its end.
    engine->tweens().value(obj, 0, 1, 0.1f, [&](float v) { real = v; }).setRealTime().setDelay(0.1f);
    runSeconds(0.15);
    EXPECT_EQ(scaled, 0.f);  // paused game: scaled tweens wait
    EXPECT_GT(real, 0.2f);
    runSeconds(0.1);
    EXPECT_FLOAT_EQ(real, 1.f);
    engine->setTimeScale(1.f);
    int completes = 0;
    engine->tweens().value(obj, 0, 1, 0.1f, [](float) {}).setRepeat(2).onComplete([&] { ++completes; });
    runSeconds(0.5);
    EXPECT_EQ(completes, 1);  // three runs, one completion at the very end
}

// The outer two points only shape the curve. The path runs from pts[1] to pts[3] and passes pts[2]
// at half time; the tiny first step shows the start position before any visible movement.
TEST_F(Tweens, SplineRunsFromSecondToSecondLastPoint) {
    std::vector<vec3> pts{{-1, 0, 0}, {0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 0, 0}};
    engine->tweens().moveSpline(*obj, pts, 1.f);
    step(1, 0.0001f);
    EXPECT_NEAR(glm::length(obj->transform().position() - pts[1]), 0, 0.01);
    runSeconds(0.5);
    EXPECT_NEAR(glm::length(obj->transform().position() - pts[2]), 0, 0.05);
    runSeconds(0.6);
    EXPECT_NEAR(glm::length(obj->transform().position() - pts[3]), 0, 1e-4);
}

TEST_F(Tweens, RotateAroundTurnsByTheGivenAngle) {
    engine->tweens().rotateAround(*obj, vec3(0, 1, 0), 90, 0.5f, false);
    runSeconds(0.6);
    EXPECT_NEAR(obj->transform().eulerAngles().y, 90, 0.01);
}

// Legs of a run, repeated or chained from onComplete (how the moving walls
// and fans loop), keep exact time: what a frame runs past the end of one leg
// counts towards the next, so the last leg ends within a frame of
// legs x duration.
struct LegCase {
    const char* name;
    float duration, frameTime;
    int legs;
    // True starts a new tween from each completion; false uses one tween with setRepeat(legs - 1),
    // as the first run is not a repeat.
    bool chained;
};

// GoogleTest finds this overload by argument type and prints the case's name instead of its raw
// bytes.
void PrintTo(const LegCase& c, std::ostream* os) { *os << c.name; }

class TweenLegs : public EngineTest, public ::testing::WithParamInterface<LegCase> {};

TEST_P(TweenLegs, LastLegEndsWithinAFrameOfTheWholeRun) {
    const LegCase& c = GetParam();
    SceneObject& obj = emptyScene().createObject("Looper");
    int legsDone = 0;
    int endFrame = -1;
    int frames = 0;
    // The function captures itself by reference so that a completion can start the next leg. A
    // repeated tween completes once, after its last run, so that single call counts all the legs.
    std::function<void()> leg = [&] {
        Tween t = engine->tweens().value(&obj, 0, 1, c.duration, [](float) {});
        if (!c.chained) t.setRepeat(c.legs - 1);
        t.onComplete([&] {
            legsDone += c.chained ? 1 : c.legs;
            if (legsDone < c.legs) leg();
            else endFrame = frames;
        });
    };
    leg();
    const double whole = double(c.legs) * c.duration;
    // The 100 spare frames end the loop if the run never completes, and the assertion below then
    // fails instead of the test hanging.
    while (endFrame < 0 && frames < int(whole / c.frameTime) + 100) {
        step(1, c.frameTime);
        ++frames;
    }
    ASSERT_GE(endFrame, 0);
    // With 0.25 s legs and 0.1 s frames, dropping the overrun would cost 3 frames a leg: 8 legs
    // end in the 24th frame, endFrame is 23, and 2.3 s misses the expected 2.0 s by more than a
    // frame.
    EXPECT_NEAR(endFrame * double(c.frameTime), whole, c.frameTime * 1.001) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Runs, TweenLegs,
                         ::testing::Values(LegCase{"Repeated41", 1.f, 1.f / 60.f, 41, false},
                                           LegCase{"Chained41", 1.f, 1.f / 60.f, 41, true},
                                           LegCase{"ChainedUneven", 0.25f, 0.1f, 8, true},
                                           LegCase{"RepeatedUneven", 0.25f, 0.1f, 8, false},
                                           LegCase{"ChainedAt144", 0.7f, 1.f / 144.f, 30, true}),
                         [](const ::testing::TestParamInfo<LegCase>& i) { return std::string(i.param.name); });

TEST_F(Tweens, ChainedQuarterTurnsMakeAFullTurnInTheirTime) {
    // A fan: 90 degrees a second, each quarter started by the last one's end.
    std::function<void()> turn = [&] {
        engine->tweens().rotateAround(*obj, vec3(0, 1, 0), 90, 1.f, false).onComplete([&] { turn(); });
    };
    turn();
    runSeconds(4.0);
    const float yaw = obj->transform().eulerAngles().y;
    // A full turn may read as just above 0 or just below 360, so the nearer of the two counts. A
    // frame turns 1.5 degrees, so the limit of 0.5 does not forgive even one lost frame.
    EXPECT_LT(std::min(std::abs(yaw), std::abs(360.f - yaw)), 0.5f) << yaw;
}

}  // namespace
}  // namespace rb::test
