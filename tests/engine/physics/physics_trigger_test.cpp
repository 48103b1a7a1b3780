// Trigger volumes: entry and exit once each, in creation order, to both sides;
// what removing a collider or the volume does to a pair.
#include "tests/engine/physics/physics_support.h"

namespace rb::test {
namespace {

// Moves a ball, and in one test a capsule, into or through a fixed box volume and compares the
// logged callbacks with what should have been heard. The fixture puts a ContactLog on both sides,
// so an entry such as "Volume:enter:Ball" names the side that was called, the event and the other
// party. Tests set positions or switch things off, run steps, and only then read events. The
// removal suite reuses the same pair and passes in how one side goes away and how it comes back.
class TriggerTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        volume = &box("Volume", {0, 0, 0}, {2, 2, 2}, true);
        logOn(volume->object());
        mover = &sphere("Ball", {-5, 0, 0}, 0.25f);
        body(*mover, true);
        logOn(mover->object());
    }
    void moveBall(vec3 p) { mover->transform().setPosition(p); }
    BoxCollider* volume = nullptr;
    SphereCollider* mover = nullptr;
};

TEST_F(TriggerTest, EntersAndLeavesOnceEachToBothSides) {
    steps(2);
    EXPECT_TRUE(events.empty());
    // 0.25 is exact in binary, so x reaches 5 without drift: 41 positions with one step each. The
    // volume spans -1 to 1 and the radius is 0.25, so the ball touches it from about -1.25 to
    // 1.25, and the many steps spent inside must add no events.
    for (float x = -5.f; x <= 5.f; x += 0.25f) {
        moveBall({x, 0, 0});
        steps(1);
    }
    std::vector<std::string> want = {"Volume:enter:Ball", "Ball:enter:Volume", "Volume:exit:Ball", "Ball:exit:Volume"};
    EXPECT_EQ(events, want);
}

TEST_F(TriggerTest, SeveralEntriesInOneStepFollowCreationOrder) {
    auto& second = sphere("Second", {5, 0, 0}, 0.25f);
    body(second, true);
    // Both balls are still outside here, so their entries fall together into the next step.
    steps(1);
    second.transform().setPosition({0.5f, 0, 0});
    // Moved after Second but expected first: the order follows creation, not the order of the
    // moves.
    moveBall({-0.5f, 0, 0});
    steps(1);
    // Second carries no log, so its own side of the entry leaves no line.
    std::vector<std::string> want = {"Volume:enter:Ball", "Ball:enter:Volume", "Volume:enter:Second"};
    EXPECT_EQ(events, want);
}

TEST_F(TriggerTest, StaticCollidersAndOtherVolumesDoNotCount) {
    // Spans x from 0.25 to 0.75, wholly inside the volume, and has no body.
    box("Crate", {0.5f, 0, 0}, {0.5f, 0.5f, 0.5f});
    auto& other = box("OtherVolume", {-0.5f, 0, 0}, {0.5f, 0.5f, 0.5f}, true);
    logOn(other.object());
    steps(3);
    EXPECT_TRUE(events.empty());
}

TEST_F(TriggerTest, ACharacterMovedByCodeWithoutBodyTriggersVolumes) {
    auto& walker = capsule("Walker", {0, 0, 6}, 0.4f, 1.f);
    logOn(walker.object());
    steps(1);
    // Only the transform changes; no body is ever added to the walker.
    walker.transform().setPosition({0, 0, 0.5f});
    steps(1);
    std::vector<std::string> want = {"Volume:enter:Walker", "Walker:enter:Volume"};
    EXPECT_EQ(events, want);
}

// A kinematic body's part moved on its own reaches the volume in the next step,
// also when the body was placed earlier in the same step (a query in between
// brings the world up to date): the body's bounds follow the part.
TEST_F(TriggerTest, APartMovedOnAPlacedBodyMeetsTheVolume) {
    for (bool placeToo : {false, true}) {
        SCOPED_TRACE(placeToo ? "body placed too" : "part only");
        events.clear();
        SceneObject& holder = object(placeToo ? "HolderB" : "HolderA", {0, 0, placeToo ? 9.f : 6.f});
        auto& grip = holder.addComponent<SphereCollider>();
        grip.radius = 0.25f;
        body(grip, true);
        SceneObject& arm = object("Arm", {0, 0, 0}, &holder);
        arm.transform().setLocalPosition({0, 0, 2});
        auto& reach = arm.addComponent<SphereCollider>();
        reach.radius = 0.25f;
        steps(2);
        ASSERT_TRUE(events.empty());
        if (placeToo) {
            holder.transform().setPosition({0, 0, 8.f});
            Collider* near[4];
            physics::overlapSphere(vec3(0, 0, 8.f), 1.f, near, 4);
        }
        arm.transform().setLocalPosition({0, 0, -holder.transform().position().z});
        steps(1);
        std::vector<std::string> want = {"Volume:enter:Arm"};
        EXPECT_EQ(events, want);
        scene->destroy(holder);
        steps(1);
    }
}

// What happens to a pair when one side goes away: no exit, and a fresh entry if
// it comes back while still inside.
struct RemovalCase {
    const char* name;
    void (*remove)(TriggerTest& t, SphereCollider& ball, BoxCollider& volume);
    // Null when there is no way back, as for a destroyed ball.
    void (*restore)(TriggerTest& t, SphereCollider& ball, BoxCollider& volume);
};

class TriggerRemoval : public TriggerTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(TriggerRemoval, EndsThePairWithoutExitAndReentersFresh) {
    moveBall({0, 0, 0});
    steps(1);
    // Without a pair to begin with, the empty log after the removal would prove nothing.
    ASSERT_EQ(events.size(), 2u);
    events.clear();
    GetParam().remove(*this, *mover, *volume);
    steps(3);
    EXPECT_TRUE(events.empty()) << "no exit callback on removal";
    if (GetParam().restore) {
        GetParam().restore(*this, *mover, *volume);
        // The ball has not moved since its first entry, so this one step must report the pair as
        // new.
        steps(1);
        std::vector<std::string> want = {"Volume:enter:Ball", "Ball:enter:Volume"};
        EXPECT_EQ(events, want);
    }
}

// The lambdas capture nothing, which lets them convert to the plain function pointers in
// RemovalCase; whatever they need has to come in through the parameters.
INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerRemoval,
    ::testing::Values(
        RemovalCase{"ColliderDisabled", [](TriggerTest&, SphereCollider& b, BoxCollider&) { b.setEnabled(false); },
                    [](TriggerTest&, SphereCollider& b, BoxCollider&) { b.setEnabled(true); }},
        RemovalCase{"ObjectDeactivated",
                    [](TriggerTest&, SphereCollider& b, BoxCollider&) { b.object().setActive(false); },
                    [](TriggerTest&, SphereCollider& b, BoxCollider&) { b.object().setActive(true); }},
        RemovalCase{"ObjectDestroyed",
                    [](TriggerTest&, SphereCollider& b, BoxCollider&) { b.object().scene().destroy(b.object()); },
                    nullptr},
        RemovalCase{"VolumeDisabled", [](TriggerTest&, SphereCollider&, BoxCollider& v) { v.setEnabled(false); },
                    [](TriggerTest&, SphereCollider&, BoxCollider& v) { v.setEnabled(true); }},
        RemovalCase{"VolumeDeactivated",
                    [](TriggerTest&, SphereCollider&, BoxCollider& v) { v.object().setActive(false); },
                    [](TriggerTest&, SphereCollider&, BoxCollider& v) { v.object().setActive(true); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A handler that disables the other side: the other side is not told of an
// entry that has already ended.
class DisableOnEnter : public Component {
public:
    void onTriggerEnter(Collider& other) override { other.setEnabled(false); }
};

TEST_F(TriggerTest, AnEntryEndedByTheFirstHandlerIsNotDeliveredToTheSecond) {
    // Added beside the volume's ContactLog, which must still record the entry.
    volume->object().addComponent<DisableOnEnter>();
    moveBall({0, 0, 0});
    // The second step would expose a callback to the ball that was merely late.
    steps(2);
    std::vector<std::string> want = {"Volume:enter:Ball"};
    EXPECT_EQ(events, want);
}

TEST_F(TriggerTest, DisabledComponentsAreNotCalled) {
    // Switches off the log alone, not the collider, so the pair still forms and the volume's side
    // is still told.
    mover->object().getComponent<ContactLog>()->setEnabled(false);
    moveBall({0, 0, 0});
    steps(1);
    std::vector<std::string> want = {"Volume:enter:Ball"};
    EXPECT_EQ(events, want);
}

}  // namespace
}  // namespace rb::test
