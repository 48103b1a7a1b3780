// Rigid bodies: moves to a target, pushing, the kinematic switch, joints,
// shapes following their objects, and repeatable runs.
#include "engine/physics/joint.h"
#include "engine/runtime/engine.h"
#include "tests/engine/physics/physics_support.h"

namespace rb::test {
namespace {

// Walks along +z every physics step the way the player does: a ray towards the
// step's target, then a move to the hit point or to the target.
class Walker : public Component {
public:
    vec3 direction{0, 0, 1};
    float speed = 4.f;
    // The ray is only as long as this step's move, so it hits only when the body's middle is
    // within one step of a surface. Further off, the full target is passed on and the capsule's
    // own contact has to stop it.
    void fixedUpdate() override {
        auto* rb = getComponent<Rigidbody>();
        vec3 p = transform().position();
        vec3 target = p + direction * speed * engine().time().deltaTime;
        vec3 d = target - p;
        physics::RaycastHit hit;
        rb->movePosition(physics::raycast(p, d, hit, glm::length(d)) ? hit.point : target);
    }
};

class BodyTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        box("Floor", {0, -0.5f, 0}, {40, 1, 40});
    }
    // The capsule is 1 high in all, so at y = 0.5 it just stands on the floor, whose top is at y =
    // 0. Frozen rotation keeps it from toppling when it is pushed along.
    Rigidbody& walker(vec3 at) {
        auto& c = capsule("Player", at, 0.4f, 1.f);
        auto& rb = body(c, false);
        rb.freezeRotation = true;
        c.object().addComponent<Walker>();
        return rb;
    }
};

TEST_F(BodyTest, MovedToTheRayHitPointStopsAtTheWall) {
    box("Wall", {0, 1, 3}, {4, 2, 0.4f});
    Rigidbody& rb = walker({0, 0.5f, 0});
    float farthest = 0.f;
    // The peak is taken after every step, so an overshoot that springs back before the end still
    // counts.
    for (int i = 0; i < 150; ++i) {
        steps(1);
        farthest = std::max(farthest, rb.transform().position().z);
    }
    EXPECT_LT(farthest, 2.8f) << "the capsule never enters the wall's face";
    // The wall's near face is at 3 - 0.2 = 2.8, and the capsule's middle rests a radius of 0.4
    // before it.
    EXPECT_NEAR(rb.transform().position().z, 2.4f, 0.08f);
    EXPECT_NEAR(rb.transform().position().y, 0.5f, 0.05f);
}

TEST_F(BodyTest, WalkingCharacterPushesFurniture) {
    auto& crate = box("Chair", {0, 0.4f, 2}, {0.8f, 0.8f, 0.8f});
    auto& crb = body(crate, false);
    crb.mass = 2.f;
    walker({0, 0.5f, 0});
    steps(100);
    // The chair starts at z = 2 with its near face at 1.6, so the walker meets it at about z = 1.2
    // and must then shove it at least 1.5 units.
    EXPECT_GT(crate.transform().position().z, 3.5f);
}

TEST_F(BodyTest, KinematicSwitchHoldsAndReleasesABody) {
    auto& crate = box("Lamp", {0, 3, 0}, {0.5f, 0.5f, 0.5f});
    auto& rb = body(crate, true);
    steps(50);
    EXPECT_FLOAT_EQ(crate.transform().position().y, 3.f);
    rb.setKinematic(false);
    steps(100);
    // Released, the lamp falls until its half height of 0.25 rests on the floor; the tolerance
    // allows for the contact sinking in a little.
    EXPECT_NEAR(crate.transform().position().y, 0.25f, 0.03f);
    // Put back by code and held again: it stays where it was put.
    rb.setKinematic(true);
    crate.transform().setPosition({1, 2, 1});
    steps(20);
    EXPECT_FLOAT_EQ(crate.transform().position().y, 2.f);
}

TEST_F(BodyTest, KinematicMovePositionReachesTheTargetInOneStep) {
    auto& s = sphere("Hover", {0, 1, 0}, 0.3f);
    auto& rb = body(s, true);
    steps(1);
    // The move is 2 units long, far more than a walking step, and a kinematic body must still
    // cover it whole.
    rb.movePosition({2, 1, 0});
    steps(1);
    EXPECT_NEAR(s.transform().position().x, 2.f, 1e-5f);
}

TEST_F(BodyTest, DisabledColliderNoLongerBlocks) {
    auto& wall = box("Door", {0, 1, 3}, {4, 2, 0.4f});
    physics::RaycastHit hit;
    EXPECT_TRUE(physics::raycast({0, 1, 0}, {0, 0, 1}, hit, 10.f));
    // No step runs between the switch and the next ray, so enabling and disabling must show in
    // queries at once.
    wall.setEnabled(false);
    EXPECT_FALSE(physics::raycast({0, 1, 0}, {0, 0, 1}, hit, 10.f));
    wall.setEnabled(true);
    EXPECT_TRUE(physics::raycast({0, 1, 0}, {0, 0, 1}, hit, 10.f));
}

TEST_F(BodyTest, CollidersFollowTheirObjectsAndScale) {
    auto& door = box("Door", {0, 1, 3}, {1, 1, 1});
    steps(1);
    door.transform().setPosition({0, 1, 6});
    door.transform().setLocalScale({1, 1, 4});
    steps(1);
    physics::RaycastHit hit;
    ASSERT_TRUE(physics::raycast({0, 1, 0}, {0, 0, 1}, hit, 10.f));
    // Scaled by 4 in z, the unit box reaches 2 either way from z = 6, so its near face is 4 from
    // the ray's start.
    EXPECT_NEAR(hit.distance, 4.f, 1e-3f);
    // A child collider follows its parent.
    SceneObject& parent = object("Parent", {5, 1, 0});
    SceneObject& child = object("Child", {5, 1, 2}, &parent);
    child.addComponent<SphereCollider>().radius = 0.5f;
    steps(1);
    // The parent moves by 3 and takes the child from z = 2 to 5, so its sphere of radius 0.5 is
    // hit at 4.5. Here the ray is cast without a step after the move.
    parent.transform().setPosition({5, 1, 3});
    ASSERT_TRUE(physics::raycast({5, 1, 0}, {0, 0, 1}, hit, 10.f));
    EXPECT_NEAR(hit.distance, 4.5f, 5e-3f);
}

TEST_F(BodyTest, JointKeepsRagdollPartsTogether) {
    auto& torso = box("Torso", {0, 2, 0}, {0.4f, 0.6f, 0.25f});
    auto& trb = body(torso, false);
    auto& head = sphere("Head", {0, 2.5f, 0}, 0.15f);
    auto& hrb = body(head, false);
    auto& j = head.object().addComponent<Joint>();
    j.type = JointType::ConeTwist;
    j.connectedBody = &trb;
    // The anchor is in the head's own space: 2.5 - 0.2 = 2.3, the same height as the torso's top
    // at 2 + 0.3, so the joint starts with no gap to close.
    j.anchor = {0, -0.2f, 0};
    j.axis = {0, 1, 0};
    hrb.addForce({1.5f, 0, 0}, true);
    steps(150);
    // The neck is worked out once from each body, so the distance between the two points is how
    // far the joint has come apart.
    vec3 neckFromHead = head.transform().transformPoint(j.anchor);
    vec3 neckFromTorso = torso.transform().transformPoint({0, 0.3f, 0});
    EXPECT_LT(glm::distance(neckFromHead, neckFromTorso), 0.05f);
    EXPECT_LT(torso.transform().position().y, 0.5f) << "the ragdoll fell to the floor";
}

TEST_F(BodyTest, DebrisFallsAndSettles) {
    std::vector<Rigidbody*> pieces;
    for (int i = 0; i < 6; ++i) {
        auto& p = box("Piece" + std::to_string(i), {0.1f * i, 1.f + 0.3f * i, 0.05f * i}, {0.3f, 0.2f, 0.3f});
        p.transform().setEulerAngles({10.f * i, 25.f * i, 0});
        // The pointers are kept while more objects are created, which relies on a component
        // staying at its address.
        pieces.push_back(&body(p, false));
    }
    steps(400);
    for (auto* p : pieces) {
        // The pieces start with their middles from y = 1 to 2.5, so this shows that each one fell,
        // and the next check that none went through the floor.
        EXPECT_LT(p->transform().position().y, 1.f);
        EXPECT_GT(p->transform().position().y, 0.f);
        EXPECT_TRUE(p->isSleeping()) << p->object().name();
    }
}

// Two runs from the same start end in exactly the same place.
std::vector<vec3> runPile() {
    // Each run has an engine and scene of its own, so nothing carries over from the first run to
    // the second.
    Engine e;
    e.setQuiet(true);
    registerEngineTypes(e);
    e.replaceScene(std::make_unique<Scene>(e, "Pile", 0));
    Scene& s = *e.activeScene();
    // The tilt is derived from the position, which makes the start uneven yet the same in each
    // run; the floor at x = z = 0 stays level. Pieces that are not dynamic get no body and return
    // null.
    auto make = [&](const char* n, vec3 p, vec3 size, bool dyn) {
        SceneObject& o = s.createObject(n);
        o.transform().setPosition(p);
        o.transform().setEulerAngles({p.x * 7.f, p.z * 11.f, 0});
        o.addComponent<BoxCollider>().size = size;
        return dyn ? &o.addComponent<Rigidbody>() : nullptr;
    };
    make("Floor", {0, -0.5f, 0}, {20, 1, 20}, false);
    std::vector<Rigidbody*> bodies;
    // Boxes go four to a row, each 0.4 higher than the last: box 7 starts at x = 0.9, y = 3.8, z =
    // 0.25.
    for (int i = 0; i < 20; ++i)
        bodies.push_back(
            make("Box", {float(i % 4) * 0.3f, 1.f + i * 0.4f, float(i / 4) * 0.25f}, {0.5f, 0.3f, 0.4f}, true));
    Rigidbody* pusher = make("Pusher", {-3, 0.5f, 0.5f}, {0.6f, 1, 0.6f}, true);
    pusher->setKinematic(true);
    // The pusher advances 0.03 a frame, up to 7.2 units in all, from x = -3 through the pile. The
    // frame time is a constant, since measured time could change the stepping between runs.
    for (int f = 0; f < 240; ++f) {
        pusher->movePosition(pusher->transform().position() + vec3(0.03f, 0, 0));
        e.frame(1.f / 60.f);
    }
    // Positions are copied out because the bodies go when the engine is destroyed on return.
    std::vector<vec3> out;
    for (auto* b : bodies) out.push_back(b->transform().position());
    return out;
}

TEST(PhysicsDeterminism, TwoRunsGiveTheSamePositions) {
    auto a = runPile();
    auto b = runPile();
    ASSERT_EQ(a.size(), b.size());
    // The comparison is exact, with no tolerance, as any difference at all means the runs
    // diverged.
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].x, b[i].x) << i;
        EXPECT_EQ(a[i].y, b[i].y) << i;
        EXPECT_EQ(a[i].z, b[i].z) << i;
    }
}

}  // namespace
}  // namespace rb::test

namespace rb::test {
namespace {

// A projectile placed by code every frame runs into a character standing free
// (no gravity): the character is pushed out of the way but not sent flying.
TEST(PhysicsPush, ABodyPlacedByCodeDoesNotLaunchWhatItRunsInto) {
    Engine e;
    e.setQuiet(true);
    registerEngineTypes(e);
    e.replaceScene(std::make_unique<Scene>(e, "Push", 0));
    Scene& s = *e.activeScene();
    SceneObject& guy = s.createObject("Guy");
    auto& cap = guy.addComponent<CapsuleCollider>();
    cap.radius = 0.4f;
    cap.height = 1.8f;
    auto& grb = guy.addComponent<Rigidbody>();
    grb.useGravity = false;
    grb.freezeRotation = true;
    SceneObject& shot = s.createObject("Shot");
    shot.transform().setPosition({0, 0, -3});
    shot.addComponent<SphereCollider>().radius = 0.12f;
    auto& srb = shot.addComponent<Rigidbody>();
    srb.setKinematic(true);
    for (int f = 0; f < 30; ++f) {
        // The shot is set through its transform, not movePosition, at 22 units a second, about
        // 0.37 a frame. The radii add up to 0.52, so it overlaps the character's starting place
        // for about three frames, near z = -0.43, -0.07 and 0.3, and does not skip over it.
        shot.transform().setPosition(shot.transform().position() + vec3(0, 0, 22.f / 60.f));
        e.frame(1.f / 60.f);
    }
    // There is no floor here to rub off speed, so a launch at anything like the shot's 22 would
    // still show.
    EXPECT_LT(glm::length(grb.velocity()), 0.05f);
}

}  // namespace
}  // namespace rb::test
