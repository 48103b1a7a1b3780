// Ray casts and sphere overlaps in crowded worlds (hundreds of colliders on a
// layer, moving between queries), checked against answers worked out here
// from the shapes alone.
#include <algorithm>
#include <cmath>

#include "tests/engine/physics/physics_support.h"

namespace rb::test {
namespace {

using physics::RaycastHit;

// Layers are bit positions, not masks: a query for balls passes 1u << 1 = 2, one for crates 1u <<
// 2 = 4, and both together 6.
constexpr int kBallLayer = 1;
constexpr int kCrateLayer = 2;

// Builds a random crowd, then puts the same query to the engine and to a plain loop over the
// shapes. The loops read positions from the live transforms, so they stay right whatever numbers
// were drawn and after objects move.
class CrowdQueryTest : public PhysicsTest {
protected:
    // The radius is copied at build time while the position is read live, so a test may move a
    // ball but must not resize it.
    struct Ball {
        SphereCollider* c;
        float radius;
    };
    // Half the box's size, used as extents along the world axes; the expected answers hold only
    // while crates stay unrotated and unscaled.
    struct Crate {
        BoxCollider* c;
        vec3 half;
    };
    std::vector<Ball> balls;    // creation order
    std::vector<Crate> crates;  // created after the balls, the floor first
    // One generator feeds the layout, the moves and the queries, so adding or removing a draw
    // changes everything drawn after it.
    Random rnd{11};

    // The height is jittered by 1 around y: spot() lies between -1 and 1, spot(3.f) between 2 and
    // 4.
    vec3 spot(float y = 0.f) { return {rnd.range(-20.f, 20.f), y + rnd.range(-1.f, 1.f), rnd.range(-20.f, 20.f)}; }

    void build(int ballCount, int crateCount) {
        for (int i = 0; i < ballCount; ++i) {
            auto& s = sphere("Ball" + std::to_string(i), spot(), rnd.range(0.2f, 0.6f));
            s.layer = kBallLayer;
            balls.push_back({&s, s.radius});
        }
        // A floor under everything: it spans the whole crowd.
        auto& floor = box("Floor", {0, -2.f, 0}, {44, 0.2f, 44});
        floor.layer = kCrateLayer;
        // Half of 44 x 0.2 x 44. The floor reaches 22 from the centre, past the 20 that spot() can
        // give, and its top is at y = -1.9.
        crates.push_back({&floor, vec3(22, 0.1f, 22)});
        for (int i = 0; i < crateCount; ++i) {
            vec3 size(rnd.range(0.5f, 3.f), rnd.range(0.5f, 2.f), rnd.range(0.5f, 3.f));
            auto& b = box("Crate" + std::to_string(i), spot(), size);
            b.layer = kCrateLayer;
            crates.push_back({&b, size * 0.5f});
        }
    }
    // Moves every third ball by code (as the crowd moves characters between steps).
    void shuffle() {
        // No step follows the moves here, so the next query has to notice the new transforms by
        // itself.
        for (size_t i = 0; i < balls.size(); i += 3) balls[i].c->transform().setPosition(spot());
    }

    // Colliders touching the sphere, in creation order, at most `capacity`.
    std::vector<Collider*> expectedOverlap(vec3 c, float r, size_t capacity, uint32_t mask) const {
        std::vector<Collider*> out;
        // Only balls are tested for being enabled, since no test here disables a crate.
        if (mask & (1u << kBallLayer))
            for (const Ball& b : balls)
                if (b.c->isActiveAndEnabled() && glm::distance(b.c->transform().position(), c) <= r + b.radius)
                    out.push_back(b.c);
        if (mask & (1u << kCrateLayer))
            for (const Crate& k : crates) {
                vec3 p = k.c->transform().position();
                // The clamp gives the point of the box nearest to c. For a half size of 0.5 at the
                // origin and c = (2, 0, 0) that is (0.5, 0, 0), 1.5 away; a centre inside the box
                // gives c itself, distance 0.
                vec3 q = glm::clamp(c, p - k.half, p + k.half);
                if (glm::distance(q, c) <= r) out.push_back(k.c);
            }
        // Cutting after collecting keeps the earliest created colliders, so balls win over crates
        // when the buffer is short.
        if (out.size() > capacity) out.resize(capacity);
        return out;
    }

    // The first collider along the ray (those holding its origin left out) and its distance.
    std::pair<Collider*, float> expectedRay(vec3 o, vec3 d, float maxDistance) const {
        Collider* best = nullptr;
        // Starting at maxDistance makes one comparison serve both as range limit and as
        // nearest-so-far test.
        float bestT = maxDistance;
        for (const Ball& b : balls) {
            vec3 m = o - b.c->transform().position();
            // Solves t² + 2Bt + C = 0, which needs d to have length 1. A ball of radius 0.5 lying
            // 5 ahead gives B = -5, C = 24.75, disc = 0.25 and t = 5 - 0.5 = 4.5.
            float B = glm::dot(m, d), C = glm::dot(m, m) - b.radius * b.radius;
            float disc = B * B - C;
            // C below zero means the ray starts inside the ball, which is then skipped; disc below
            // zero means the line misses it.
            if (C < 0.f || disc < 0.f) continue;
            float t = -B - std::sqrt(disc);
            if (t >= 0.f && t < bestT) best = b.c, bestT = t;
        }
        for (const Crate& k : crates) {
            vec3 p = k.c->transform().position();
            vec3 lo = p - k.half, hi = p + k.half;
            if (glm::all(glm::greaterThan(o, lo)) && glm::all(glm::lessThan(o, hi))) continue;
            // Narrows the stretch of ray that is inside the box on all three axes. It starts at 0,
            // so a box behind the origin ends with tOut below tIn and is rejected.
            float tIn = 0.f, tOut = maxDistance;
            for (int i = 0; i < 3; ++i) {
                // A ray parallel to these faces would divide by zero. Its origin is either between
                // them, which sets no limit, or outside, and then tIn is pushed past tOut; later
                // axes can only shrink the range further.
                if (std::abs(d[i]) < 1e-9f) {
                    if (o[i] < lo[i] || o[i] > hi[i]) tIn = tOut + 1.f;
                    continue;
                }
                float a = (lo[i] - o[i]) / d[i], b = (hi[i] - o[i]) / d[i];
                tIn = std::max(tIn, std::min(a, b));
                tOut = std::min(tOut, std::max(a, b));
            }
            if (tIn <= tOut && tIn < bestT) best = k.c, bestT = tIn;
        }
        return {best, bestT};
    }

    void checkOverlaps(const char* when) {
        struct Case {
            float radius;
            int capacity;
            uint32_t mask;
        };
        // Small spheres in a big layer (few reached), large ones (the buffer fills
        // early), unbounded buffers, and both layers merged in creation order.
        const Case cases[] = {
            {0.5f, 10, 1u << kBallLayer},      {2.f, 10, 1u << kBallLayer},
            {8.f, 10, 1u << kBallLayer},       {8.f, 1000, 1u << kBallLayer},
            {3.f, 1000, 1u << kCrateLayer},    {4.f, 10, (1u << kBallLayer) | (1u << kCrateLayer)},
            {30.f, 1000, physics::kAllLayers},
        };
        for (const Case& k : cases)
            for (int q = 0; q < 20; ++q) {
                vec3 c = spot();
                std::vector<Collider*> got(size_t(k.capacity), nullptr);
                int n = physics::overlapSphere(c, k.radius, got.data(), k.capacity, k.mask);
                // Drops the unused slots, so the comparison covers count, membership and order at
                // once.
                got.resize(size_t(std::max(n, 0)));
                ASSERT_EQ(got, expectedOverlap(c, k.radius, size_t(k.capacity), k.mask))
                    << when << ": radius " << k.radius << " capacity " << k.capacity << " mask " << k.mask;
            }
    }

    // A failed ASSERT leaves only this helper, so the caller goes on to its remaining rays. The
    // direction must have length 1 for expectedRay.
    void checkRay(vec3 o, vec3 d, float maxDistance, const std::string& what) {
        auto [want, wantT] = expectedRay(o, d, maxDistance);
        RaycastHit hit;
        bool found = physics::raycast(o, d, hit, maxDistance);
        ASSERT_EQ(found, want != nullptr) << what;
        if (!found) return;
        ASSERT_EQ(hit.collider, want) << what;
        ASSERT_NEAR(hit.distance, wantT, 2e-3f) << what;
    }

    void checkRays(const char* when) {
        for (int q = 0; q < 200; ++q) {
            float a = rnd.range(0.f, 6.2831853f);
            vec3 d = glm::normalize(vec3(std::cos(a), rnd.range(-0.2f, 0.2f), std::sin(a)));
            checkRay(spot(), d, 25.f, std::string(when) + ": ray " + std::to_string(q));
        }
        // Rays from outside the crowd, straight down, along an axis, and long ones.
        for (int q = 0; q < 40; ++q) {
            // Starts at x = -40, well outside the floor's edge at x = -22, and heads inwards.
            vec3 side(-40.f, rnd.range(-1.f, 1.f), rnd.range(-20.f, 20.f));
            checkRay(side, glm::normalize(vec3(1.f, 0.f, rnd.range(-0.5f, 0.5f))), 100.f,
                     std::string(when) + ": from outside " + std::to_string(q));
            // From a height of 2 to 4 the floor's top is at most 5.9 below, so each of these rays
            // has something to hit within 10.
            checkRay(spot(3.f), vec3(0, -1, 0), 10.f, std::string(when) + ": down " + std::to_string(q));
            // Directions with two zero components exercise the parallel case of the box test.
            checkRay(spot(), vec3(q % 2 ? 1.f : -1.f, 0, 0), 1000.f,
                     std::string(when) + ": along x " + std::to_string(q));
            checkRay(spot(), vec3(0, 0, q % 2 ? 1.f : -1.f), 30.f,
                     std::string(when) + ": along z " + std::to_string(q));
        }
    }
};

TEST_F(CrowdQueryTest, OverlapsInABigLayerMatchTheShapesInCreationOrder) {
    build(600, 40);
    checkOverlaps("at rest");
    steps(1);
    checkOverlaps("after a step");
    shuffle();
    checkOverlaps("moved by code since the step");
    // Balls 0, 4, 8 and so on, 150 of the 600, again without a step before the queries.
    for (size_t i = 0; i < balls.size(); i += 4) balls[i].c->setEnabled(false);
    checkOverlaps("a quarter disabled");
}

TEST_F(CrowdQueryTest, RaysThroughACrowdStopAtTheFirstShape) {
    build(400, 60);
    checkRays("at rest");
    steps(1);
    // Shuffling after the step leaves the stepped positions out of date for every third ball,
    // which the rays must not hit at its old place.
    shuffle();
    checkRays("moved by code since the step");
}

}  // namespace
}  // namespace rb::test
