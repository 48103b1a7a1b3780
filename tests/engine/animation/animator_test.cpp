// The animator: triggers move it between states, one-shots hand back to
// their next state, swings hold their triggers, and events call operations
// by name at their time in scaled game time.
#include <nlohmann/json.hpp>

#include "engine/animation/animator.h"
#include "engine/scene/content.h"
#include "engine/scene/load_context.h"
#include "tests/engine/presentation_support.h"

namespace rb::test {
namespace {

// The tests lean on these numbers. The hold of wattack equals its duration, 0.6, so triggers wait
// for the whole swing, and its event at 0.3 falls halfway through. The running loop of 0.5 s has
// its event at 0.25, well away from the wrap. stumble has a next state but no hold. Changing a
// time here means working through the waits in the tests below again.
const char* kController = R"({
  "type": "AnimatorController", "defaultState": "idle",
  "states": [
    {"name": "idle", "duration": 1.0},
    {"name": "running", "duration": 0.5, "motion": "run", "params": {"stride": 1.2}},
    {"name": "wattack", "duration": 0.6, "loop": false, "next": "idle", "hold": 0.6, "motion": "swing"},
    {"name": "stumble", "duration": 0.4, "loop": false, "next": "idle"}
  ],
  "transitions": [
    {"trigger": "idle", "state": "idle", "blend": 0.1},
    {"trigger": "running", "state": "running"},
    {"trigger": "wattack", "state": "wattack"},
    {"trigger": "stumble", "state": "stumble"}
  ],
  "events": [{"state": "wattack", "time": 0.3, "operation": "bathiteffect"},
             {"state": "running", "time": 0.25, "operation": "hit"}]
})";

class AnimatorTest : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        Scene& s = emptyScene();
        obj = &s.createObject("Hero");
        // Striker sits on the same object as the animator, because events look for their operation
        // among that object's components. It counts the calls by name, which is how the tests see
        // an event fire.
        striker = &obj->addComponent<Striker>();
        anim = &obj->addComponent<Animator>();
        anim->controller = AnimatorController::fromJson(nlohmann::json::parse(kController), "test.json");
        // Activated last, with both components and the controller in place, so each test starts
        // from a running animator in the default state.
        s.activateTree(*obj);
    }
    SceneObject* obj = nullptr;
    Striker* striker = nullptr;
    Animator* anim = nullptr;
};

TEST_F(AnimatorTest, TriggerChangesStateInTheSameFrameAndIsTraced) {
    EXPECT_EQ(anim->currentState(), "idle");
    anim->setTrigger("running");
    EXPECT_EQ(anim->currentState(), "idle");  // taken after the update hooks
    step();
    EXPECT_EQ(anim->currentState(), "running");
    EXPECT_FLOAT_EQ(anim->state()->motion.param("stride", 0), 1.2f);
    // All three fragments must occur in one and the same trace record, and exactly one such record
    // may exist.
    EXPECT_EQ(traced({"\"kind\":\"anim\"", "\"object\":\"Hero\"", "\"trigger\":\"running\""}).size(), 1u);
    // Asking a looping state again does not restart it.
    runSeconds(0.2);
    // About 0.2 s into a loop of 0.5 s. One more frame cannot reach the wrap, so a smaller time
    // afterwards could only mean a restart.
    float t = anim->stateTime();
    anim->setTrigger("running");
    step();
    EXPECT_GT(anim->stateTime(), t);
}

TEST_F(AnimatorTest, LoopingStateFiresItsEventOncePerLoop) {
    anim->setTrigger("running");
    // The event at 0.25 comes round at about 0.25, 0.75 and 1.25 s. The fourth would be due at
    // 1.75 s, after the run has ended.
    runSeconds(1.6);  // three loops of 0.5 s and a bit
    EXPECT_EQ(striker->count("hit"), 3);
}

// The parameter is the engine's time scale.
class AnimatorTimeScale : public AnimatorTest, public ::testing::WithParamInterface<float> {};

TEST_P(AnimatorTimeScale, EventFiresAtItsTimeOfScaledGameTime) {
    const float scale = GetParam();
    engine->setTimeScale(scale);
    anim->setTrigger("wattack");
    // Measured on the unscaled clock, which the time scale leaves alone, so the delay can be
    // compared with 0.3 divided by the scale.
    const double started = engine->time().unscaledTime;
    int frames = 0;
    // The frame limit ends the loop if the event never comes, and the assertion after it then
    // reports the failure instead of a hang. The slow case needs 0.3 / 0.25 = 1.2 s, far less than
    // 600 frames.
    while (striker->count("bathiteffect") == 0 && frames < 600) {
        step();
        ++frames;
    }
    ASSERT_EQ(striker->count("bathiteffect"), 1);
    double realDelay = engine->time().unscaledTime - started;
    EXPECT_NEAR(realDelay, 0.3 / scale, 1.5 / 60.0);  // within a frame of 0.3 s of game time
    // Another 0.2 s of game time brings the swing to about 0.5 s, past the event but still inside
    // its 0.6 s, so a second call would have to come from the same swing.
    runSeconds(0.2 / scale);
    EXPECT_EQ(striker->count("bathiteffect"), 1);  // once per swing
}

// The lambda supplies words for the test names, since GoogleTest accepts only letters, digits and
// underscores there and 0.25 has a dot.
INSTANTIATE_TEST_SUITE_P(Scales, AnimatorTimeScale, ::testing::Values(1.f, 0.25f), [](const auto& info) {
    return info.param == 1.f ? std::string("Normal") : std::string("Quarter");
});

TEST_F(AnimatorTest, OneShotReturnsToItsNextState) {
    anim->setTrigger("stumble");
    step();
    EXPECT_EQ(anim->currentState(), "stumble");
    // One frame plus 0.35 s stays just short of the 0.4 s duration. The next 0.1 s crosses it and
    // leaves idle only about 0.05 s old, early enough to catch the blend still under way.
    runSeconds(0.35);
    EXPECT_EQ(anim->currentState(), "stumble");
    runSeconds(0.1);
    EXPECT_EQ(anim->currentState(), "idle");
    EXPECT_GT(anim->blendWeight(), 0.f);  // fading out of the stumble
    // An assertion rather than an expectation, because the next check dereferences the pointer.
    ASSERT_NE(anim->previousState(), nullptr);
    EXPECT_EQ(anim->previousState()->name, "stumble");
}

TEST_F(AnimatorTest, SwingHoldsTriggersUntilItEndsThenTakesTheLast) {
    anim->setTrigger("wattack");
    step();
    // Triggers during the swing wait: the swing is not cut short and its impact comes.
    for (int i = 0; i < 20; ++i) {
        // Even turns ask for idle and odd ones for running, so the last request, at i = 19, is
        // running. Twenty frames take about a third of a second, well inside the 0.6 s hold.
        anim->setTrigger(i % 2 ? "running" : "idle");
        step();
        EXPECT_EQ(anim->currentState(), "wattack");
    }
    // Brings the total to about 0.65 s, just past the end of the swing, when the waiting trigger
    // is taken.
    runSeconds(0.3);
    EXPECT_EQ(striker->count("bathiteffect"), 1);
    EXPECT_EQ(anim->currentState(), "running");  // the last one asked for
    // The earlier requests are dropped with the one that was taken. Left waiting, they would move
    // the animator again in later frames.
    EXPECT_TRUE(anim->pendingTriggers().empty());
}

TEST_F(AnimatorTest, SwingAskedForAgainDuringItselfReplaysAfterItEnds) {
    anim->setTrigger("wattack");
    step();
    runSeconds(0.4);
    // Asked for at about 0.4 s, still inside the hold. The next 0.25 s passes the end at 0.6 s, so
    // the second swing is only some 0.05 s old when its time is checked.
    anim->setTrigger("wattack");
    runSeconds(0.25);
    EXPECT_EQ(anim->currentState(), "wattack");
    EXPECT_LT(anim->stateTime(), 0.1f);  // a fresh swing
    // Takes the second swing to roughly 0.35 s, past its own event at 0.3, which makes two impacts
    // in all.
    runSeconds(0.3);
    EXPECT_EQ(striker->count("bathiteffect"), 2);
}

TEST_F(AnimatorTest, ResetTriggerCancelsAPendingOne) {
    anim->setTrigger("running");
    // Must come before the step, since the frame is what takes the trigger.
    anim->resetTrigger("running");
    step();
    EXPECT_EQ(anim->currentState(), "idle");
}

TEST_F(AnimatorTest, UnknownTriggerIsLoggedAndIgnored) {
    anim->setTrigger("backflip");
    step();
    EXPECT_EQ(anim->currentState(), "idle");
    EXPECT_TRUE(logged("unknown trigger 'backflip'"));
    // Though ignored, the request still leaves one trace record.
    EXPECT_EQ(traced({"\"kind\":\"anim\"", "backflip"}).size(), 1u);
}

TEST_F(AnimatorTest, EventWithoutAnOperationOnTheObjectIsLogged) {
    auto* other = &engine->activeScene()->createObject("Bare");
    auto& a2 = other->addComponent<Animator>();
    // Shares the controller of the fixture's animator but has no Striker beside it, so the event
    // at 0.3 finds nobody to call.
    a2.controller = anim->controller;
    engine->activeScene()->activateTree(*other);
    a2.setTrigger("wattack");
    runSeconds(0.4);
    EXPECT_TRUE(logged("no component has the operation 'bathiteffect'"));
}

TEST_F(AnimatorTest, InactiveAnimatorDoesNotAdvance) {
    anim->setTrigger("wattack");
    step();
    obj->setActive(false);
    // Longer than the whole swing. An animator that kept time while inactive would have passed its
    // event by now.
    runSeconds(1.0);
    EXPECT_EQ(striker->count("bathiteffect"), 0);
    obj->setActive(true);
    // Enough to reach the event at 0.3 whether the swing resumes or starts afresh, so the test
    // does not settle which of the two happens.
    runSeconds(0.4);
    EXPECT_EQ(striker->count("bathiteffect"), 1);
}

// One faulty controller: the name becomes the test's suffix, the text is written out as the file,
// and the expected fragment must appear in the error.
struct BadController {
    const char* name;
    const char* text;
    const char* expected;
};

class BadControllers : public PresentationTest, public ::testing::WithParamInterface<BadController> {};

TEST_P(BadControllers, AreRefusedNamingTheFile) {
    write("animations_bad.json", GetParam().text);
    try {
        engine->content().load<AnimatorController>("animations_bad.json");
        // Reached only if the load succeeds. An exception of another type is not caught here and
        // fails the test too.
        FAIL() << "loaded";
    } catch (const LoadError& e) {
        std::string m = e.what();
        EXPECT_NE(m.find("animations_bad.json"), std::string::npos) << m;
        EXPECT_NE(m.find(GetParam().expected), std::string::npos) << m;
    }
}

// Indices in the messages count from zero, so states[3] is the second 'b', the repeat and not the
// first definition. The number cases differ in where they fail: 1e39 fits a double but not a
// float, whose limit is about 3.4e38, so it parses and is refused by the range check, while 1e400
// exceeds even a double and fails in the JSON parser.
INSTANTIATE_TEST_SUITE_P(
    Errors, BadControllers,
    ::testing::Values(
        BadController{"WrongType", R"({"type": "Mesh", "states": [{"name": "a"}]})", "AnimatorController"},
        BadController{"NoStates", R"({"type": "AnimatorController", "states": []})", "at least one state"},
        BadController{"BadNext",
                      R"({"type": "AnimatorController", "states": [{"name": "a", "loop": false, "next": "b"}]})",
                      "next state 'b'"},
        BadController{
            "TriggerToNowhere",
            R"({"type": "AnimatorController", "states": [{"name": "a"}], "transitions": [{"trigger": "t", "state": "x"}]})",
            "leads to 'x'"},
        BadController{
            "EventOutsideState",
            R"({"type": "AnimatorController", "states": [{"name": "a", "duration": 0.5}], "events": [{"state": "a", "time": 0.9, "operation": "op"}]})",
            "lies outside state 'a'"},
        BadController{"UnknownKey", R"({"type": "AnimatorController", "states": [{"name": "a", "lenght": 1}]})",
                      "unknown key 'lenght'"},
        BadController{"UnknownMotion", R"({"type": "AnimatorController", "states": [{"name": "a", "motion": "raim"}]})",
                      "state 'a': \"motion\": 'raim' is not a motion"},
        BadController{"NotJson", R"({"type": )", "not valid JSON"},
        BadController{
            "StateTwice",
            R"({"type": "AnimatorController", "states": [{"name": "a"}, {"name": "b"}, {"name": "c"}, {"name": "b"}]})",
            "states[3]: state 'b' is defined twice"},
        BadController{
            "TriggerTwice",
            R"({"type": "AnimatorController", "states": [{"name": "a"}], "transitions": [{"trigger": "t", "state": "a"}, {"trigger": "u", "state": "a"}, {"trigger": "t", "state": "a"}]})",
            "transitions[2]: trigger 't' is defined twice"},
        // Filed under its state before the check, this one wrote outside the table.
        BadController{
            "EventOnUnknownState",
            R"({"type": "AnimatorController", "states": [{"name": "a"}], "events": [{"state": "zz", "time": 0, "operation": "op"}]})",
            "on 'zz', which is not a state"},
        BadController{"DurationBeyondAFloat",
                      R"({"type": "AnimatorController", "states": [{"name": "a", "duration": 1e39}]})",
                      "states[0]: \"duration\" is out of range"},
        BadController{"ParamBeyondAFloat",
                      R"({"type": "AnimatorController", "states": [{"name": "a", "params": {"lean": -1e39}}]})",
                      "motion parameter 'lean' is out of range"},
        BadController{"NumberBeyondADouble",
                      R"({"type": "AnimatorController", "states": [{"name": "a", "speed": 1e400}]})",
                      "not valid JSON"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PresentationTest, SceneFileSetsAnimatorFields) {
    // Written before the scene is loaded, because the scene names this file as its controller
    // asset.
    write("assets/striker.json", kController);
    Scene& s = loadScene("Anim", R"({"objects": [{"name": "P", "components": [
        {"type": "Striker"},
        {"type": "Animator", "controller": {"asset": "assets/striker.json"}, "speed": 2}]}]})");
    auto* a = s.findByName("P")->getComponent<Animator>();
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->controller);
    EXPECT_FLOAT_EQ(a->speed, 2.f);
    EXPECT_EQ(a->currentState(), "idle");
    a->setTrigger("wattack");
    runSeconds(0.2);  // speed 2: the 0.3 s impact comes after 0.15 s
    EXPECT_EQ(s.findByName("P")->getComponent<Striker>()->count("bathiteffect"), 1);
}

}  // namespace
}  // namespace rb::test
