// Delayed and repeating calls by name, their cancelling, routines, and the
// rule that everything ends with its owner and with the scene.
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/tween/tween.h"
#include "tests/engine/test_components.h"
#include "tests/engine/test_support.h"

namespace rb::test {
namespace {

// Each test starts from an empty scene with one object, A, whose single Recorder owns the calls
// and routines under test. Results are read back in two ways: from the Recorder's own ping
// counter, and from the shared journal, which closures and tweens can write to as well.
class Calls : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        registerTestTypes(engine->registry());
        journal().clear();
        Scene& s = emptyScene();
        obj = &s.createObject("A");
        rec = &obj->addComponent<Recorder>();
        // Physics steps would otherwise add a fixedUpdate entry to the journal for each step run.
        rec->recordFixed = false;
    }
    int count(const std::string& what) const {
        int n = 0;
        for (auto& e : journal()) n += e == what;
        return n;
    }
    SceneObject* obj = nullptr;
    Recorder* rec = nullptr;
};

TEST_F(Calls, DelayedCallFiresOnceAfterItsDelay) {
    rec->invoke("ping", 0.5f);
    runSeconds(0.45);
    EXPECT_EQ(rec->pings, 0);
    runSeconds(0.1);
    EXPECT_EQ(rec->pings, 1);
    runSeconds(2);
    EXPECT_EQ(rec->pings, 1);
}

TEST_F(Calls, RepeatingCallAndCancelByName) {
    rec->invokeRepeating("ping", 0.f, 0.25f);
    // The extra 0.01 s lets the call due at 1.0 fall inside the run; with the one at delay 0 that
    // makes five calls, not four.
    runSeconds(1.01);
    EXPECT_EQ(rec->pings, 5);  // at 0, 0.25, 0.5, 0.75, 1.0
    EXPECT_TRUE(rec->isInvoking("ping"));
    rec->cancelInvoke("ping");
    runSeconds(1);
    EXPECT_EQ(rec->pings, 5);
    EXPECT_FALSE(rec->isInvoking("ping"));
}

// Both calls are due at 0.1 s, with stopPing scheduled first. Pings stay at 0 only if a cancel
// also reaches a call that is already due in the running tick.
TEST_F(Calls, CallCancelledEarlierInTheSameTickDoesNotRun) {
    rec->invoke("stopPing", 0.1f);
    rec->invoke("ping", 0.1f);
    runSeconds(0.2);
    EXPECT_EQ(rec->pings, 0);
}

TEST_F(Calls, TwoCallsOfTheSameNameAreIndependent) {
    rec->invoke("ping", 0.2f);
    rec->invoke("ping", 0.4f);
    runSeconds(0.5);
    EXPECT_EQ(rec->pings, 2);
}

TEST_F(Calls, DelaysFollowTheTimeScale) {
    engine->setTimeScale(0.25f);
    rec->invoke("ping", 0.3f);
    // At scale 0.25 this is 0.2875 s of game time, just short of the 0.3 s delay; the next 0.1 s
    // brings it to 0.3125.
    runSeconds(1.15);
    EXPECT_EQ(rec->pings, 0);
    runSeconds(0.1);
    EXPECT_EQ(rec->pings, 1);  // 0.3 s of game time took 1.2 s
}

TEST_F(Calls, PausedGameHoldsCalls) {
    engine->setTimeScale(0.f);
    rec->invoke("ping", 0.1f);
    runSeconds(3);
    EXPECT_EQ(rec->pings, 0);
}

TEST_F(Calls, EndWithTheirOwner) {
    rec->invoke("ping", 0.5f);
    rec->after(0.5f, [] { journal().push_back("closure"); });
    obj->scene().destroy(*obj);
    runSeconds(1);
    EXPECT_EQ(count("A.ping"), 0);
    EXPECT_EQ(count("closure"), 0);
}

TEST_F(Calls, UnknownOperationIsLoggedAndNothingRuns) {
    rec->invoke("nosuchthing", 0.f);
    step();
    EXPECT_TRUE(logged("Recorder.nosuchthing: no such operation"));
}

// The coroutine keeps only the pointer, so the caller's stage must outlive every resumption. Its
// value tells how far the routine got: 1 before the first wait ends, 3 after both.
Routine waitTwice(int* stage) {
    *stage = 1;
    co_await Wait{0.5f};
    *stage = 2;
    co_await Wait{0.5f};
    *stage = 3;
}

TEST_F(Calls, RoutineRunsToItsFirstWaitAtOnceThenResumes) {
    int stage = 0;
    rec->startRoutine(waitTwice(&stage));
    EXPECT_EQ(stage, 1);
    runSeconds(0.55);
    EXPECT_EQ(stage, 2);
    runSeconds(0.5);
    EXPECT_EQ(stage, 3);
}

TEST_F(Calls, RoutineEndsWithItsOwner) {
    int stage = 0;
    rec->startRoutine(waitTwice(&stage));
    obj->scene().destroy(*obj);
    runSeconds(2);
    EXPECT_EQ(stage, 1);
}

TEST_F(Calls, NothingScheduledInOneSceneActsInTheNext) {
    int stage = 0;
    rec->invoke("ping", 0.5f);
    rec->startRoutine(waitTwice(&stage));
    // No owner is given, so it is the change of scene that has to end this tween.
    engine->tweens().value(nullptr, 0, 1, 1, [](float) { journal().push_back("tween"); });
    emptyScene("Next");
    runSeconds(2);
    EXPECT_EQ(rec ? count("A.ping") : 0, 0);
    EXPECT_EQ(stage, 1);
    EXPECT_EQ(count("tween"), 0);
    EXPECT_EQ(engine->scheduler().pendingCount(), 0u);
}

// Events ---------------------------------------------------------------------

TEST_F(Calls, EventListenersRunInOrderAndDeadOnesAreSkipped) {
    Event ev("Gamestart");
    auto& b = obj->scene().createObject("B");
    auto& recB = b.addComponent<Recorder>();
    ev.subscribe(rec, [] { journal().push_back("first"); });
    ev.subscribe(&recB, [] { journal().push_back("second"); });
    ev.subscribe(rec, [] { journal().push_back("third"); });
    journal().clear();
    ev.raise();
    EXPECT_EQ(journal(), (std::vector<std::string>{"first", "second", "third"}));
    b.scene().destroy(b);
    // Destruction takes effect at the end of a frame, so the second listener's owner is gone only
    // after this step. The hooks journalled meanwhile are cleared before the next raise.
    step();
    journal().clear();
    ev.raise();
    EXPECT_EQ(journal(), (std::vector<std::string>{"first", "third"}));
    EXPECT_EQ(ev.listenerCount(), 3u);  // the dead listener stays in the list
    EXPECT_EQ(traced({"\"kind\":\"event\"", "\"name\":\"Gamestart\""}).size(), 2u);
}

TEST_F(Calls, MissingReferenceInOneListenerEndsOnlyThatListener) {
    Event ev("Gamefinish");
    Ref<SceneObject> nothing;
    nothing.setFieldName("player");
    // The reference was never set, so using it ends this listener with an error. The logged text
    // joins the subscribing component's type, the field name given above, the object's name and
    // the event's name.
    ev.subscribe(rec, [&] { nothing->setActive(false); });
    ev.subscribe(rec, [] { journal().push_back("after"); });
    journal().clear();
    ev.raise();
    EXPECT_EQ(journal(), (std::vector<std::string>{"after"}));
    EXPECT_TRUE(logged("NullReferenceException: Recorder.player is missing on 'A' in Gamefinish"));
}

}  // namespace
}  // namespace rb::test
