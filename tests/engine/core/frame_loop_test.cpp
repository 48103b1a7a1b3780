// The order of hooks within a frame, time scale and physics step changes,
// destruction at the end of the frame.
#include "engine/tween/tween.h"
#include "tests/engine/test_components.h"
#include "tests/engine/test_support.h"

namespace rb::test {
namespace {

class FrameLoop : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        registerTestTypes(engine->registry());
        journal().clear();
    }
    std::vector<std::string> take() {
        auto j = journal();
        journal().clear();
        return j;
    }
};

TEST_F(FrameLoop, HooksRunInFrameOrder) {
    Scene& s = emptyScene();
    auto& obj = s.createObject("A");
    auto& rec = obj.addComponent<Recorder>();
    // A delayed call and a tween due in the first frame show where those phases sit.
    rec.invoke("ping", 0.f);
    engine->tweens().value(&obj, 0, 1, 0.01f, [](float) { journal().push_back("tween"); });
    EXPECT_EQ(take(), (std::vector<std::string>{"A.awake", "A.onEnable"}));
    step(1, 0.025f);  // one physics step of 0.02 s fits in the frame
    EXPECT_EQ(take(),
              (std::vector<std::string>{"A.start", "A.fixedUpdate", "A.update", "A.ping", "tween", "A.lateUpdate"}));
}

TEST_F(FrameLoop, DestroyTakesEffectAtEndOfFrame) {
    Scene& s = emptyScene();
    auto& obj = s.createObject("A");
    obj.addComponent<Recorder>();
    step();
    take();
    Ref<SceneObject> ref(&obj);
    s.destroy(obj);
    EXPECT_TRUE(ref.alive());  // still there for the rest of this frame
    engine->frame(0.f);
    EXPECT_FALSE(ref.alive());
    auto j = take();
    EXPECT_EQ(j.back(), "A.onDestroy");
    EXPECT_EQ(traced({"\"kind\":\"destroy\"", "\"object\":\"A\""}).size(), 1u);
}

TEST_F(FrameLoop, DelayedDestroyUsesScaledTime) {
    Scene& s = emptyScene();
    auto& obj = s.createObject("A");
    Ref<SceneObject> ref(&obj);
    s.destroy(obj, 1.f);
    engine->setTimeScale(0.5f);
    runSeconds(1.9);
    EXPECT_TRUE(ref.alive());
    runSeconds(0.2);
    EXPECT_FALSE(ref.alive());
}

TEST_F(FrameLoop, DeactivationDisablesAndReactivationEnables) {
    Scene& s = emptyScene();
    auto& parent = s.createObject("P");
    auto& child = s.createObject("C", &parent);
    child.addComponent<Recorder>().recordFixed = false;
    step();
    take();
    parent.setActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    step();
    parent.setActive(true);
    step();
    EXPECT_EQ(take(), (std::vector<std::string>{"C.onDisable", "C.onEnable", "C.update", "C.lateUpdate"}));
    EXPECT_EQ(traced({"\"kind\":\"active\"", "\"object\":\"P\""}).size(), 2u);
}

TEST_F(FrameLoop, InactiveObjectWakesOnFirstActivation) {
    Scene& s = emptyScene();
    auto& obj = s.createObject("A");
    obj.setActive(false);
    obj.addComponent<Recorder>();
    step();
    EXPECT_TRUE(take().empty());
    obj.setActive(true);
    EXPECT_EQ(take(), (std::vector<std::string>{"A.awake", "A.onEnable"}));
}

struct StepCase {
    float scale;
    float step;
    double seconds;
    int expectedSteps;
};

class PhysicsSteps : public FrameLoop, public ::testing::WithParamInterface<StepCase> {};

TEST_P(PhysicsSteps, FollowScaleAndStepLength) {
    const StepCase& c = GetParam();
    Scene& s = emptyScene();
    s.createObject("A").addComponent<Recorder>();
    engine->setTimeScale(c.scale);
    engine->setFixedDeltaTime(c.step);
    runSeconds(c.seconds);
    int steps = 0;
    for (auto& e : journal()) steps += e == "A.fixedUpdate";
    EXPECT_NEAR(steps, c.expectedSteps, 1);
}

INSTANTIATE_TEST_SUITE_P(Rates, PhysicsSteps,
                         ::testing::Values(StepCase{1.f, 0.02f, 1.0, 50}, StepCase{0.f, 0.02f, 1.0, 0},
                                           StepCase{0.25f, 0.02f, 1.0, 12}, StepCase{0.25f, 0.005f, 1.0, 50},
                                           StepCase{1.f, 0.005f, 1.0, 200}),
                         [](const auto& info) {
                             return "scale" + std::to_string(int(info.param.scale * 100)) + "_stepMs" +
                                    std::to_string(int(info.param.step * 1000));
                         });

TEST_F(FrameLoop, LongFrameIsCappedInsteadOfSpiralling) {
    Scene& s = emptyScene();
    s.createObject("A").addComponent<Recorder>();
    step();
    take();
    engine->frame(5.f);  // a 5 s hitch would be 250 steps
    int steps = 0;
    for (auto& e : journal()) steps += e == "A.fixedUpdate";
    EXPECT_EQ(steps, engine->time().maxStepsPerFrame);
}

TEST_F(FrameLoop, TimeScaleAndStepChangesAreTraced) {
    emptyScene();
    engine->setTimeScale(0.25f);
    engine->setFixedDeltaTime(0.005f);
    engine->setTimeScale(0.25f);  // unchanged: no record
    auto recs = traced({"\"kind\":\"timescale\""});
    ASSERT_EQ(recs.size(), 2u);
    EXPECT_NE(recs[1].find("\"scale\":0.2500,\"step\":0.0050"), std::string::npos);
}

TEST_F(FrameLoop, ScaledAndUnscaledClocks) {
    emptyScene();
    engine->setTimeScale(0.f);
    runSeconds(1.0);
    EXPECT_NEAR(engine->time().time, 0.0, 1e-6);
    EXPECT_NEAR(engine->time().unscaledTime, 1.0, 1e-3);
    EXPECT_FLOAT_EQ(engine->time().deltaTime, 0.f);
    EXPECT_NEAR(engine->time().unscaledDeltaTime, 1.f / 60.f, 1e-6);
}

TEST_F(FrameLoop, MissingReferenceEndsOnlyThatCallback) {
    Scene& s = emptyScene();
    auto& a = s.createObject("Holder");
    auto& h = a.addComponent<Holder>();
    auto& other = s.createObject("Other");
    other.addComponent<Recorder>();
    h.useTargetEveryFrame = true;  // target never set
    step(3);
    EXPECT_EQ(h.updatesAfterFailure, 0);
    EXPECT_TRUE(logged("NullReferenceException: Holder.target is missing on 'Holder' in update"));
    int updates = 0;
    for (auto& e : journal()) updates += e == "Other.update";
    EXPECT_EQ(updates, 3);  // the next component went on every frame
}

// One broken reference met every frame is written the first time, then once
// a second with the count of the frames it was met but not written; two
// objects of one name are counted apart, and a quiet spell ends with
// the next error, written at once.
TEST_F(FrameLoop, RepeatedMissingReferenceIsWrittenOnceASecondWithItsCount) {
    Scene& s = emptyScene();
    Holder& first = s.createObject("Holder").addComponent<Holder>();
    Holder& second = s.createObject("Holder").addComponent<Holder>();
    first.useTargetEveryFrame = second.useTargetEveryFrame = true;
    const std::string error = "NullReferenceException: Holder.target is missing on 'Holder' in update";
    step(3 * 60 + 30);  // 3.5 s
    auto lines = traced({"\"kind\":\"log\"", error});
    ASSERT_EQ(lines.size(), 8u);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string expected = i < 2 ? error + "\"" : error + " (repeated 59 times)\"";
        EXPECT_NE(lines[i].find(expected), std::string::npos) << lines[i];
        const std::string when = i < 2 ? "\"t\":0.0167," : "\"t\":" + std::to_string(i / 2) + ".0167,";
        EXPECT_NE(lines[i].find(when), std::string::npos) << lines[i];
    }
    // Quiet for two seconds, then met again: written at once, with the count
    // of the last half second before the quiet spell, which was not written.
    first.useTargetEveryFrame = second.useTargetEveryFrame = false;
    step(120);
    second.useTargetEveryFrame = true;
    step(1);
    lines = traced({"\"kind\":\"log\"", error});
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_NE(lines.back().find("\"t\":5.5167,"), std::string::npos) << lines.back();
    EXPECT_NE(lines.back().find(error + " (repeated 29 times)\""), std::string::npos) << lines.back();
}

// The debug channel's lines reach the log only while it is on; the log's own
// lines always do.
TEST_F(FrameLoop, DebugLinesAreLoggedOnlyWhileTheChannelIsOn) {
    for (bool on : {false, true}) {
        engine->setDebugLog(on);
        trace.clear();
        engine->debug("chatter");
        engine->log("something wrong");
        EXPECT_EQ(traced({"\"kind\":\"log\"", "chatter"}).size(), on ? 1u : 0u) << on;
        EXPECT_EQ(traced({"\"kind\":\"log\"", "something wrong"}).size(), 1u) << on;
    }
}

TEST_F(FrameLoop, ReferenceToDestroyedObjectTestsMissing) {
    Scene& s = emptyScene();
    auto& a = s.createObject("A");
    auto& b = s.createObject("B");
    auto& h = a.addComponent<Holder>();
    h.target = &b;
    EXPECT_TRUE(h.target);
    s.destroy(b);
    step();
    EXPECT_FALSE(h.target);
    EXPECT_EQ(h.target, nullptr);
    EXPECT_EQ(h.target.get(), nullptr);
}

}  // namespace
}  // namespace rb::test
