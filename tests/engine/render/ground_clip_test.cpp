// Sprites that lie on the floor are kept to the ground (a shipped level's
// floor: tests/game/levels_test.cpp): a quad reaching past it is cut at its
// edge, the shape's coordinates following the cut, so a ring is cut, not
// squeezed.
#include <gtest/gtest.h>

#include "engine/render/flat_batch.h"

namespace rb::test {

namespace {
// The batch's triangles as the renderer draws them (two per quad).
std::vector<std::array<FlatVertex, 3>> triangles(const FlatBatch& b) {
    std::vector<std::array<FlatVertex, 3>> out;
    for (size_t q = 0; q + 3 < b.vertices.size(); q += 4) {
        const auto& v = b.vertices;
        out.push_back({v[q], v[q + 1], v[q + 2]});
        out.push_back({v[q], v[q + 2], v[q + 3]});
    }
    return out;
}
float area(const std::array<FlatVertex, 3>& t) {
    const vec3 a = t[1].pos - t[0].pos, b = t[2].pos - t[0].pos;
    return 0.5f * std::fabs(a.x * b.z - a.z * b.x);
}
}  // namespace

TEST(GroundClip, AFloorQuadIsCutAtTheGroundsEdgeWithItsShapeCoordinatesFollowing) {
    // A 4 x 4 ring lying flat at the origin, the ground ending at x = 1.
    const vec3 c[4] = {{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}};
    struct Case {
        const char* name;
        vec2 lo, hi;
        float area;  // of what is left
    } cases[] = {
        {"inside", {-5, -5}, {5, 5}, 16.f},
        {"cut on one side", {-5, -5}, {1, 5}, 12.f},
        {"cut at a corner", {-5, -5}, {1, 1}, 9.f},
        {"outside", {3, 3}, {5, 5}, 0.f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        FlatBatch b;
        b.quadClipped(c, Color(1, 0, 0, 1), FlatShape::Ring, 1.f, 0.1f, 1.f, k.lo, k.hi);
        float total = 0.f;
        for (const auto& t : triangles(b)) {
            total += area(t);
            for (const FlatVertex& v : t) {
                EXPECT_GE(v.pos.x, k.lo.x - 1e-4f);
                EXPECT_LE(v.pos.x, k.hi.x + 1e-4f);
                EXPECT_GE(v.pos.z, k.lo.y - 1e-4f);
                EXPECT_LE(v.pos.z, k.hi.y + 1e-4f);
                // The shape's coordinate is where the point lies on the whole quad.
                EXPECT_NEAR(v.uv.x, (v.pos.x + 2.f) / 4.f, 1e-4f);
                EXPECT_NEAR(v.uv.y, (v.pos.z + 2.f) / 4.f, 1e-4f);
                EXPECT_EQ(v.params.x, float(FlatShape::Ring));
            }
        }
        EXPECT_NEAR(total, k.area, 1e-3f);
    }
}

}  // namespace rb::test
