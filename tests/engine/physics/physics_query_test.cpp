// Ray casts and sphere overlaps.
#include "engine/core/services.h"
#include "engine/physics/physics_internal.h"
#include "tests/engine/physics/physics_support.h"

namespace rb::test {
namespace {

using physics::RaycastHit;

// Several tests here query right after building their colliders, with no step in between, so the
// queries have to pick up new and moved colliders themselves.
class QueryTest : public PhysicsTest {};

// Near is 0.4 deep around z = 5, so its front face lies at 4.8. The direction has length 2 on
// purpose: the distance must still come back as 4.8 world units, not as 2.4 multiples of the
// direction.
TEST_F(QueryTest, RayStopsAtTheFirstWallAndReportsItsSurface) {
    auto& near = box("Near", {0, 0, 5}, {4, 2, 0.4f});
    box("Far", {0, 0, 9}, {4, 2, 0.4f});
    RaycastHit hit;
    ASSERT_TRUE(physics::raycast({0, 0, 0}, {0, 0, 2}, hit, 20.f));
    EXPECT_EQ(hit.collider, &near);
    EXPECT_NEAR(hit.distance, 4.8f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.8f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f);
    EXPECT_FALSE(physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 4.f)) << "beyond maxDistance";
    // A miss also clears the result, so the collider left over from the successful cast above must
    // be gone.
    EXPECT_EQ(hit.collider, nullptr);
}

// The ray starts at the centre of Self, which must not count as a hit at distance 0. Other is
// centred at z = 3 with radius 0.4, so its surface is met at 2.6.
TEST_F(QueryTest, RayFromInsideTheCastersCapsuleSkipsIt) {
    auto& self = capsule("Self", {0, 0.5f, 0}, 0.4f, 1.f);
    auto& other = capsule("Other", {0, 0.5f, 3}, 0.4f, 1.f);
    RaycastHit hit;
    ASSERT_TRUE(physics::raycast({0, 0.5f, 0}, {0, 0, 1}, hit, 10.f));
    EXPECT_EQ(hit.collider, &other);
    EXPECT_NEAR(hit.distance, 2.6f, 5e-3f);
    (void)self;
}

TEST_F(QueryTest, RaysAndOverlapsSkipTriggersUnlessAsked) {
    auto& ring = sphere("Ring", {0, 0, 3}, 1.f, true);
    auto& wall = box("Wall", {0, 0, 6}, {2, 2, 0.2f});
    RaycastHit hit;
    ASSERT_TRUE(physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 10.f));
    EXPECT_EQ(hit.collider, &wall);
    Collider* found[4];
    EXPECT_EQ(physics::overlapSphere({0, 0, 3}, 0.5f, found, 4), 0);
    // This switch is global state that would leak into later tests. Both results are stored first
    // and the switch is put back before anything is checked.
    physics::queriesHitTriggers = true;
    bool rayHitRing = physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 10.f) && hit.collider == &ring;
    int n = physics::overlapSphere({0, 0, 3}, 0.5f, found, 4);
    physics::queriesHitTriggers = false;
    EXPECT_TRUE(rayHitRing);
    EXPECT_EQ(n, 1);
}

TEST_F(QueryTest, RaySeesObjectsMovedSinceTheLastStep) {
    auto& b = box("Crate", {0, 0, 3}, {1, 1, 1});
    steps(1);
    // Moved without another step: a query working from the stepped position would report 2.5, the
    // crate's old front face, instead of 8 - 0.5 = 7.5.
    b.transform().setPosition({0, 0, 8});
    RaycastHit hit;
    ASSERT_TRUE(physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 20.f));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
}

TEST_F(QueryTest, OverlapIsCappedAtTheBufferInCreationOrder) {
    std::vector<Collider*> made;
    // Sixteen crates in a ring of radius 2 around the origin, created in order.
    for (int i = 0; i < 16; ++i) {
        // The constant is a full turn in radians, so crate 4 gets a quarter turn and lands at
        // about (0, 0, 2).
        float a = float(i) / 16.f * 6.2831853f;
        made.push_back(
            &box("Crate" + std::to_string(i), {2.f * std::cos(a), 0, 2.f * std::sin(a)}, {0.5f, 0.5f, 0.5f}));
    }
    steps(1);
    Collider* found[10] = {};
    int n = physics::overlapSphere({0, 0, 0}, 3.f, found, 10);
    ASSERT_EQ(n, 10);
    // All sixteen crates are equally far from the origin, so the capped result has to be the first
    // ten made, not whichever ones the search happens to reach first.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(found[i], made[i]) << i;
    Collider* all[32] = {};
    EXPECT_EQ(physics::overlapSphere({0, 0, 0}, 3.f, all, 32), 16);
    // A capacity of zero returns 0 even though crates are in range; the return value counts what
    // was written, not what was found.
    EXPECT_EQ(physics::overlapSphere({0, 0, 0}, 3.f, all, 0), 0);
}

// A radius whose square is past any float (a file may give one) reaches
// every collider, and nothing beyond them.
TEST_F(QueryTest, AnOverlapTooBigForAFloatFindsEveryColliderOnce) {
    std::vector<Collider*> made;
    for (int i = 0; i < 5; ++i) made.push_back(&box("Crate" + std::to_string(i), {float(i), 0, 0}, {0.5f, 0.5f, 0.5f}));
    steps(1);
    // 1e30 squared is 1e60, far above the largest float of about 3.4e38, so a plain float square
    // becomes infinite. The second radius is infinite from the start.
    for (float radius : {1e30f, INFINITY}) {
        Collider* found[16] = {};
        ASSERT_EQ(physics::overlapSphere({0, 0, 0}, radius, found, 16), 5) << radius;
        for (int i = 0; i < 5; ++i) EXPECT_EQ(found[i], made[size_t(i)]) << radius;
    }
}

TEST_F(QueryTest, OverlapIsExactNotBoundingBoxes) {
    // A crate turned by 45 degrees: its bounding box comes within 1.27 of the
    // origin, its nearest face lies 1.76 away.
    auto& crate = box("Crate", {1.6f, 0, 1.6f}, {1, 1, 1});
    // The turn makes one face look straight at the origin. The centre is 1.6 * sqrt(2) = 2.26
    // away, less half the edge gives 1.76, so radius 1.6 must miss the crate and 1.8 must reach
    // it.
    crate.transform().setEulerAngles({0, 45, 0});
    auto& ball = sphere("Ball", {0, 0, 1.45f}, 0.5f);
    Collider* found[4];
    EXPECT_EQ(physics::overlapSphere({0, 0, 0}, 1.6f, found, 4), 1);
    EXPECT_EQ(found[0], &ball);
    EXPECT_EQ(physics::overlapSphere({0, 0, 0}, 1.8f, found, 4), 2);
    // The crate comes first although the ball's surface is nearer, at 0.95: results follow
    // creation order, not distance.
    EXPECT_EQ(found[0], &crate);
}

TEST_F(QueryTest, LayerMaskLimitsQueries) {
    auto& wall = box("Wall", {0, 0, 2}, {2, 2, 0.2f});
    auto& guy = capsule("Guy", {0, 0.5f, 4}, 0.4f, 1.f);
    guy.layer = 3;
    RaycastHit hit;
    // The mask has one bit per layer, so 1u << 3 admits layer 3 alone. The wall stands in front of
    // the capsule and would stop an unmasked ray.
    ASSERT_TRUE(physics::raycast({0, 0.5f, 0}, {0, 0, 1}, hit, 10.f, 1u << 3));
    EXPECT_EQ(hit.collider, &guy);
    Collider* found[4];
    EXPECT_EQ(physics::overlapSphere({0, 0, 2}, 3.f, found, 4, 1u << 3), 1);
    EXPECT_EQ(physics::overlapSphere({0, 0, 2}, 3.f, found, 4), 2);
    (void)wall;
}

// A capsule moved through the level meets walls and bodies moved by code;
// not what can be pushed about, not triggers, not a wall it only slides along.
TEST_F(QueryTest, CapsuleCastMeetsTheLevelsFixedGeometryOnly) {
    auto& wall = box("Wall", {2.5f, 1, 0}, {1, 2, 10});  // face at x = 2
    auto& door = box("Door", {0, 1, -2.5f}, {2, 2, 1});  // face at z = -2
    body(door, true, false);
    auto& crate = box("Crate", {0, 0.5f, 2.5f}, {1, 1, 1});
    body(crate, false);
    box("Ring", {-2.5f, 1, 0}, {1, 2, 10}, true);
    steps(1);
    // The capsule has radius 0.4, so a face 2 units from its centre is touched after 1.6. That is
    // why a move of 3 meets the wall and one of 1.5 does not. The door case uses a direction of
    // length 2 and still expects 1.6 in world units.
    struct Case {
        const char* what;
        vec3 center, dir;
        float distance;
        Collider* met;
        float at;  // distance moved before touching
    } cases[] = {
        {"at the wall", {0, 1, 0}, {1, 0, 0}, 3.f, &wall, 1.6f},
        {"short of the wall", {0, 1, 0}, {1, 0, 0}, 1.5f, nullptr, 0.f},
        {"at the door leaf", {0, 1, 0}, {0, 0, -2}, 3.f, &door, 1.6f},
        {"at the crate", {0, 1, 0}, {0, 0, 1}, 3.f, nullptr, 0.f},
        {"at the trigger", {0, 1, 0}, {-1, 0, 0}, 3.f, nullptr, 0.f},
        {"along the wall it touches", {1.6f, 1, 0}, {0, 0, 1}, 1.f, nullptr, 0.f},
        {"into the wall it touches", {1.6f, 1, 0}, {1, 0, 1}, 1.f, &wall, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        const bool met = physics::capsuleCastLevel(c.center, 0.4f, 1.8f, c.dir, c.distance, hit);
        EXPECT_EQ(met, c.met != nullptr);
        // For the cases that meet nothing this also checks that the collider comes back null; the
        // distance is compared only after a hit.
        EXPECT_EQ(hit.collider, c.met);
        if (met) {
            EXPECT_NEAR(hit.distance, c.at, 0.02f);
        }
    }
}

TEST_F(QueryTest, QueriesWithoutAWorldFindNothing) {
    // Drops the world while the engine lives on. The queries must then report a plain miss or a
    // count of 0 instead of reaching through the empty pointer.
    engine->services().physics.reset();
    RaycastHit hit;
    EXPECT_FALSE(physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 10.f));
    EXPECT_FALSE(physics::capsuleCastLevel({0, 0, 0}, 0.4f, 1.8f, {0, 0, 1}, 10.f, hit));
    Collider* found[2];
    EXPECT_EQ(physics::overlapSphere({0, 0, 0}, 1.f, found, 2), 0);
}

}  // namespace
}  // namespace rb::test

namespace rb::test {
namespace {

// The closed-form ray tests of spheres and capsules agree with Bullet's own.
TEST(PhysicsRayShapes, AgreeWithBulletsRayTest) {
    btSphereShape ball(0.5f);
    btCapsuleShape upright(0.4f, 0.2f);
    // Bullet's capsule height is the length between the two cap centres, so this one measures 1.0
    // + 2 * 0.3 = 1.6 from end to end.
    btCapsuleShapeZ lying(0.3f, 1.0f);
    btCollisionShape* shapes[] = {&ball, &upright, &lying};
    // The fixed seed gives the same rays on every run, so a failing index can be reproduced.
    Random rnd(3);
    int hits = 0;
    for (btCollisionShape* shape : shapes) {
        btCollisionObject obj;
        obj.setCollisionShape(shape);
        // The pose is both turned and shifted, so a mix-up between world and shape space would
        // show up as a mismatch.
        btTransform pose(btQuaternion(btVector3(0.3f, 1, 0.2f).normalized(), 0.7f), btVector3(1, 2, 3));
        obj.setWorldTransform(pose);
        for (int i = 0; i < 300; ++i) {
            btVector3 from(rnd.range(-3.f, 5.f), rnd.range(0.f, 4.f), rnd.range(1.f, 5.f));
            btVector3 to =
                pose.getOrigin() + btVector3(rnd.range(-0.8f, 0.8f), rnd.range(-0.8f, 0.8f), rnd.range(-0.8f, 0.8f));
            // The ray was aimed at a point near the shape's centre; stretching it by half lets it
            // run on past that point, so rays that cross the shape do not end inside it.
            to = from + (to - from) * 1.5f;
            btCollisionWorld::ClosestRayResultCallback ref(from, to);
            btCollisionWorld::rayTestSingle(btTransform::getIdentity() * btTransform(btQuaternion::getIdentity(), from),
                                            btTransform(btQuaternion::getIdentity(), to), &obj, shape, pose, ref);
            float t;
            btVector3 n;
            // rayShape works in the shape's own space, hence the inverse transforms. It returns 1
            // for a hit and 0 for a miss, and t is a fraction of the segment, not a length.
            int r = PhysicsWorld::Impl::rayShape(*shape, pose.invXform(from), pose.invXform(to), 1.f, t, n);
            ASSERT_GE(r, 0);
            // On a disagreement, the same ray must hit the shape grown by 0.03 and miss it shrunk
            // by 0.03. Both together prove that it passes within that margin of the surface.
            if ((r == 1) != ref.hasHit()) {
                // Only grazing rays may differ (Bullet's cast has a tolerance): the ray
                // passes within a few centimetres of the surface.
                auto grown = [&](float dr) -> std::unique_ptr<btConvexShape> {
                    if (shape == &ball) return std::make_unique<btSphereShape>(0.5f + dr);
                    if (shape == &upright) return std::make_unique<btCapsuleShape>(0.4f + dr, 0.2f);
                    return std::make_unique<btCapsuleShapeZ>(0.3f + dr, 1.0f);
                };
                float t2;
                btVector3 n2;
                EXPECT_EQ(
                    PhysicsWorld::Impl::rayShape(*grown(0.03f), pose.invXform(from), pose.invXform(to), 1.f, t2, n2), 1)
                    << i;
                EXPECT_EQ(
                    PhysicsWorld::Impl::rayShape(*grown(-0.03f), pose.invXform(from), pose.invXform(to), 1.f, t2, n2),
                    0)
                    << i;
                // One of the two has no hit here, so there is no fraction or normal to compare.
                continue;
            }
            if (r == 1) {
                ++hits;
                // Bullet's cast stops within its tolerance of the surface; ours is on it.
                float len = (to - from).length();
                EXPECT_NEAR(t * len, ref.m_closestHitFraction * len, 0.06f) << i;
                // The normal comes back in shape space and is rotated into the world first. A dot
                // product above 0.97 allows about 14 degrees between the two.
                EXPECT_GT((pose.getBasis() * n).dot(ref.m_hitNormalWorld.normalized()), 0.97f) << i;
                btVector3 local = pose.invXform(from + (to - from) * t);
                btVector3 core(0, 0, 0);
                float radius = 0.5f;
                // The Z capsule derives from btCapsuleShape, so the cast finds both capsules. For
                // the ball it yields null, and the centre and radius set above stand.
                if (auto* cap = dynamic_cast<btCapsuleShape*>(shape)) {
                    int up = cap->getUpAxis();
                    // Clamping along the axis gives the nearest point of the core segment. The
                    // upright capsule has a half height of 0.1, so a hit at local y = 0.3 is
                    // measured from y = 0.1, and its distance must equal the radius.
                    core[up] = std::clamp(float(local[up]), -cap->getHalfHeight(), cap->getHalfHeight());
                    radius = cap->getRadius();
                }
                EXPECT_NEAR((local - core).length(), radius, 1e-4f) << i;
            }
        }
    }
    // Guards against passing without testing much: of the 900 rays, more than 200 must have
    // reached the comparisons above.
    EXPECT_GT(hits, 200);
}

}  // namespace
}  // namespace rb::test
