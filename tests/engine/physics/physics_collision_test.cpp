// Collision callbacks: once per contact pair, contact points and normals, and
// fast projectiles that must not pass through thin walls.
#include "engine/runtime/engine.h"
#include "tests/engine/physics/physics_support.h"

namespace rb::test {
namespace {

// Flies straight along its forward axis every frame and ends at its first contact.
class Projectile : public Component {
public:
    float speed = 30.f;
    std::vector<Collision>* hits = nullptr;
    void update() override {
        transform().setPosition(transform().position() + transform().forward() * speed * engine().time().deltaTime);
    }
    void onCollisionEnter(const Collision& c) override {
        if (hits) hits->push_back(c);
        scene().destroy(object());
    }
};

class CollisionTest : public PhysicsTest {
protected:
    Projectile& shoot(vec3 from, float speed, std::vector<Collision>& hits) {
        auto& s = sphere("Bullet", from, 0.1f);
        auto& rb = body(s, true, false);
        rb.continuousDetection = true;
        auto& p = s.object().addComponent<Projectile>();
        p.speed = speed;
        p.hits = &hits;
        return p;
    }
};

class FastProjectile : public CollisionTest, public ::testing::WithParamInterface<float> {};

TEST_P(FastProjectile, HitsAThinWallAtItsFrontFace) {
    auto& wall = box("Wall", {0, 0.5f, 5}, {4, 2, 0.1f});
    logOn(wall.object());
    std::vector<Collision> hits;
    shoot({0, 0.5f, 0}, GetParam(), hits);
    step(90, 1.f / 60.f);
    ASSERT_EQ(hits.size(), 1u);
    const Collision& c = hits[0];
    EXPECT_EQ(c.collider, &wall);
    EXPECT_EQ(c.object, &wall.object());
    EXPECT_EQ(c.rigidbody, nullptr);
    ASSERT_FALSE(c.contacts.empty());
    // The normal points away from the surface hit, back towards the bullet.
    EXPECT_NEAR(c.contacts[0].normal.z, -1.f, 1e-3f);
    EXPECT_NEAR(c.contacts[0].point.z, 4.95f, 0.02f);
    EXPECT_NEAR(c.contacts[0].point.x, 0.f, 0.02f);
    // The wall is told too, with the normal pointing out of the bullet towards it.
    std::vector<std::string> want = {"Wall:hit:Bullet"};
    EXPECT_EQ(events, want);
    ASSERT_EQ(wall.object().getComponent<ContactLog>()->hits.size(), 1u);
    EXPECT_NEAR(wall.object().getComponent<ContactLog>()->hits[0].contacts[0].normal.z, 1.f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, FastProjectile, ::testing::Values(30.f, 60.f, 150.f, 400.f));

// A room's few dozen objects and a crowd of them take different ways through the
// sweep test; both find the volume crossed and the wall behind it.
struct SweepCase {
    float speed;
    int otherObjects;
};

class SweptProjectile : public CollisionTest, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(SweptProjectile, CrossesAThinVolumeAndHitsTheWallBehind) {
    for (int i = 0; i < GetParam().otherObjects; ++i)
        box("Crate", {40.f + float(i % 12), 0.5f, float(i / 12)}, {0.5f, 1, 0.5f});
    auto& gate = box("Gate", {0, 0.5f, 3}, {4, 2, 0.05f}, true);
    auto& wall = box("Wall", {0, 0.5f, 5}, {4, 2, 0.1f});
    logOn(gate.object());
    logOn(wall.object());
    std::vector<Collision> hits;
    shoot({0, 0.5f, 0}, GetParam().speed, hits);
    step(90, 1.f / 60.f);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider, &wall);
    ASSERT_FALSE(hits[0].contacts.empty());
    EXPECT_NEAR(hits[0].contacts[0].point.z, 4.95f, 0.02f);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "Gate:enter:Bullet");
    EXPECT_EQ(std::count(events.begin(), events.end(), "Gate:enter:Bullet"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Wall:hit:Bullet"), 1);
}

INSTANTIATE_TEST_SUITE_P(Worlds, SweptProjectile,
                         ::testing::Values(SweepCase{30.f, 0}, SweepCase{400.f, 0}, SweepCase{30.f, 140},
                                           SweepCase{400.f, 140}));

TEST_F(CollisionTest, ProjectileHitsACharacterMovedByCode) {
    auto& guy = capsule("Guy", {0, 0.5f, 6}, 0.4f, 1.f);
    guy.center = {0, 0, 0};
    std::vector<Collision> hits;
    shoot({0, 0.5f, 0}, 30.f, hits);
    step(5, 1.f / 60.f);
    guy.transform().setPosition({0, 0.5f, 5});  // the character walks in the line of fire
    step(60, 1.f / 60.f);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider, &guy);
    EXPECT_NEAR(hits[0].contacts[0].point.z, 4.6f, 0.03f);
}

// A body placed by code in a fast shot's path meets the shot in the same step,
// also when another shot has already swept that step (the sweeps share the
// world's bounds, which must follow the body as it is placed).
TEST_F(CollisionTest, ASweepMeetsABodyPlacedEarlierInTheSameStep) {
    std::vector<Collision> early, late;
    shoot({20, 0.5f, 0}, 30.f, early);  // created first: sweeps first in each step
    auto& post = sphere("Post", {0, 0.5f, 50}, 0.3f);
    body(post, false, false);           // a body the step moves, placed by code below
    shoot({0, 0.5f, -3}, 120.f, late);  // 2.4 units a step along +z; sweeps a step behind its moves
    steps(2);
    ASSERT_TRUE(late.empty());
    post.transform().setPosition({0, 0.5f, 0});  // in the shot's next sweep, from -0.6 to 1.8
    steps(1);
    ASSERT_EQ(late.size(), 1u) << "the shot's sweep did not see the post where it was placed";
    EXPECT_EQ(late[0].collider, &post);
    EXPECT_TRUE(early.empty());
}

TEST_F(CollisionTest, FallingCrateReportsOneContactWithUpwardNormalAndRests) {
    auto& floor = box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    logOn(floor.object());
    auto& crate = box("Crate", {0, 2, 0}, {1, 1, 1});
    auto& rb = body(crate, false);
    auto& log = logOn(crate.object());
    steps(150);
    std::vector<std::string> want = {"Floor:hit:Crate", "Crate:hit:Floor"};
    EXPECT_EQ(events, want);
    ASSERT_EQ(log.hits.size(), 1u);
    EXPECT_EQ(log.hits[0].collider, &floor);
    EXPECT_NEAR(log.hits[0].contacts[0].normal.y, 1.f, 1e-3f);
    EXPECT_GT(log.hits[0].relativeVelocity.y, 3.f) << "seen from the crate, the floor comes up at it";
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(glm::length(rb.velocity()), 0.f, 0.05f);
    EXPECT_TRUE(rb.isSleeping());
}

TEST_F(CollisionTest, StaticGeometryMeetingStaticGeometryReportsNothing) {
    auto& a = box("A", {0, 0, 0}, {1, 1, 1});
    logOn(a.object());
    auto& b = box("B", {0.5f, 0, 0}, {1, 1, 1});
    logOn(b.object());
    steps(3);
    b.transform().setPosition({0.2f, 0, 0});  // moved by code, still no body on either side
    steps(3);
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace rb::test
