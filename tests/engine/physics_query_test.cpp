// Ray casts and sphere overlaps.
#include "physics_support.h"

namespace rb::test {
namespace {

using physics::RaycastHit;

// Checks ray casts and sphere overlaps in small scenes whose distances can be worked out by hand.
// Each test places its own colliders, calls the free functions in physics and reads back a hit
// record or an array it supplied. Several tests query without running a step, so new or moved
// colliders have to be visible at once. The switch for hitting triggers is shared by all queries,
// so the test that turns it on also turns it off.
class QueryTest : public PhysicsTest {};

TEST_F(QueryTest, RayStopsAtTheFirstWallAndReportsItsSurface) {
    auto& near = box("Near", {0, 0, 5}, {4, 2, 0.4f});
    box("Far", {0, 0, 9}, {4, 2, 0.4f});
    RaycastHit hit;
    // The direction has length 2 on purpose: the distance must come back in world units, 5 - 0.2 =
    // 4.8, and not as 2.4 multiples of the direction.
    ASSERT_TRUE(physics::raycast({0, 0, 0}, {0, 0, 2}, hit, 20.f));
    EXPECT_EQ(hit.collider, &near);
    EXPECT_NEAR(hit.distance, 4.8f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.8f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f);
    EXPECT_FALSE(physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 4.f)) << "beyond maxDistance";
    // The same hit record was filled by the ray before; a miss has to clear it.
    EXPECT_EQ(hit.collider, nullptr);
}

TEST_F(QueryTest, RayFromInsideTheCastersCapsuleSkipsIt) {
    auto& self = capsule("Self", {0, 0.5f, 0}, 0.4f, 1.f);
    auto& other = capsule("Other", {0, 0.5f, 3}, 0.4f, 1.f);
    RaycastHit hit;
    ASSERT_TRUE(physics::raycast({0, 0.5f, 0}, {0, 0, 1}, hit, 10.f));
    EXPECT_EQ(hit.collider, &other);
    // Other's centre is 3 away and its radius is 0.4, which leaves 2.6.
    EXPECT_NEAR(hit.distance, 2.6f, 5e-3f);
    (void)self;
}

TEST_F(QueryTest, RaysAndOverlapsSkipTriggersUnlessAsked) {
    auto& ring = sphere("Ring", {0, 0, 3}, 1.f, true);
    auto& wall = box("Wall", {0, 0, 6}, {2, 2, 0.2f});
    RaycastHit hit;
    // The ring's surface begins at z = 2, well before the wall at 5.9, so hitting the wall shows
    // the trigger was passed over.
    ASSERT_TRUE(physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 10.f));
    EXPECT_EQ(hit.collider, &wall);
    Collider* found[4];
    EXPECT_EQ(physics::overlapSphere({0, 0, 3}, 0.5f, found, 4), 0);
    physics::queriesHitTriggers = true;
    // Results go into locals so that the global switch is back to false before they are checked.
    bool rayHitRing = physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 10.f) && hit.collider == &ring;
    int n = physics::overlapSphere({0, 0, 3}, 0.5f, found, 4);
    physics::queriesHitTriggers = false;
    EXPECT_TRUE(rayHitRing);
    EXPECT_EQ(n, 1);
}

TEST_F(QueryTest, RaySeesObjectsMovedSinceTheLastStep) {
    auto& b = box("Crate", {0, 0, 3}, {1, 1, 1});
    steps(1);
    b.transform().setPosition({0, 0, 8});
    RaycastHit hit;
    ASSERT_TRUE(physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 20.f));
    // 8 - 0.5 = 7.5; the position at the last step would give 2.5.
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
}

TEST_F(QueryTest, OverlapIsCappedAtTheBufferInCreationOrder) {
    std::vector<Collider*> made;
    // Sixteen crates in a ring of radius 2 around the origin, created in order.
    for (int i = 0; i < 16; ++i) {
        float a = float(i) / 16.f * 6.2831853f;
        made.push_back(&box("Crate" + std::to_string(i), {2.f * std::cos(a), 0, 2.f * std::sin(a)}, {0.5f, 0.5f, 0.5f}));
    }
    steps(1);
    Collider* found[10] = {};
    // The return value is the number written, not the number in reach: all sixteen crates have
    // their centres within the radius of 3.
    int n = physics::overlapSphere({0, 0, 0}, 3.f, found, 10);
    ASSERT_EQ(n, 10);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(found[i], made[i]) << i;
    Collider* all[32] = {};
    EXPECT_EQ(physics::overlapSphere({0, 0, 0}, 3.f, all, 32), 16);
    // With no room in the buffer the answer is 0, even though crates are in reach.
    EXPECT_EQ(physics::overlapSphere({0, 0, 0}, 3.f, all, 0), 0);
}

TEST_F(QueryTest, OverlapIsExactNotBoundingBoxes) {
    // A crate turned by 45 degrees: its bounding box comes within 1.27 of the
    // origin, its nearest face lies 1.76 away.
    auto& crate = box("Crate", {1.6f, 0, 1.6f}, {1, 1, 1});
    crate.transform().setEulerAngles({0, 45, 0});
    auto& ball = sphere("Ball", {0, 0, 1.45f}, 0.5f);
    Collider* found[4];
    // The radius of 1.6 lies between 1.27 and 1.76, so a test on bounding boxes alone would
    // wrongly count the crate. The ball starts at 1.45 - 0.5 = 0.95 and is in reach.
    EXPECT_EQ(physics::overlapSphere({0, 0, 0}, 1.6f, found, 4), 1);
    EXPECT_EQ(found[0], &ball);
    EXPECT_EQ(physics::overlapSphere({0, 0, 0}, 1.8f, found, 4), 2);
    // The crate comes first because it was created first, although the ball is nearer.
    EXPECT_EQ(found[0], &crate);
}

TEST_F(QueryTest, LayerMaskLimitsQueries) {
    auto& wall = box("Wall", {0, 0, 2}, {2, 2, 0.2f});
    auto& guy = capsule("Guy", {0, 0.5f, 4}, 0.4f, 1.f);
    guy.layer = 3;
    RaycastHit hit;
    // The ray passes through the wall at z = 2 on its way; the mask has only bit 3 set, so just
    // the capsule on layer 3 can stop it.
    ASSERT_TRUE(physics::raycast({0, 0.5f, 0}, {0, 0, 1}, hit, 10.f, 1u << 3));
    EXPECT_EQ(hit.collider, &guy);
    Collider* found[4];
    EXPECT_EQ(physics::overlapSphere({0, 0, 2}, 3.f, found, 4, 1u << 3), 1);
    EXPECT_EQ(physics::overlapSphere({0, 0, 2}, 3.f, found, 4), 2);
    (void)wall;
}

TEST_F(QueryTest, QueriesWithoutAWorldFindNothing) {
    // Takes the physics world away while the engine lives on; both queries must then report
    // nothing.
    engine->services().physics.reset();
    RaycastHit hit;
    EXPECT_FALSE(physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 10.f));
    Collider* found[2];
    EXPECT_EQ(physics::overlapSphere({0, 0, 0}, 1.f, found, 2), 0);
}

}  // namespace
}  // namespace rb::test
