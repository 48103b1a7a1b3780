// The built-in shapes: sizes the renderer relies on, unit normals and
// triangles that face outwards (culling drops inward ones).
#include <gtest/gtest.h>

#include "engine/render/mesh.h"
#include "engine/render/primitives.h"

namespace rb::test {
namespace {

// Checks generated geometry without a renderer. Each table row names a shape, a function that
// builds it and the expected counts and bounding box, and one parameterised test runs the same
// checks on every row. Separate tests cover meshes converted from custom data and the parsing of
// shape names.
struct ShapeCase {
    const char* name;
    MeshData (*make)();
    size_t vertices, triangles;
    vec3 extent;  // full size of the bounding box
};

// The table stores plain function pointers without parameters, so these wrappers fix each shape's
// arguments.
MeshData box() { return makeBox(); }
MeshData sphere() { return makeSphere(12, 8); }
MeshData cylinder() { return makeCylinder(12); }
MeshData capsule3() { return makeCapsule(3.f, 12, 3); }
MeshData plane() { return makePlane(); }

class ShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeTest, CountsSizeNormalsAndOutwardWinding) {
    const ShapeCase& c = GetParam();
    MeshData m = c.make();
    EXPECT_EQ(m.positions.size(), c.vertices);
    EXPECT_EQ(m.triangleCount(), c.triangles);
    // Fatal on a mismatch, because the loop below reads normals by position index.
    ASSERT_EQ(m.normals.size(), m.positions.size());
    // Starts inverted, so the first vertex sets both bounds.
    vec3 lo(1e9f), hi(-1e9f);
    for (size_t i = 0; i < m.positions.size(); ++i) {
        EXPECT_NEAR(glm::length(m.normals[i]), 1.f, 1e-5f) << "vertex " << i;
        lo = glm::min(lo, m.positions[i]);
        hi = glm::max(hi, m.positions[i]);
    }
    for (int a = 0; a < 3; ++a) {
        EXPECT_NEAR(hi[a] - lo[a], c.extent[a], 1e-4f) << "axis " << a;
        EXPECT_NEAR(hi[a] + lo[a], 0.f, 1e-4f) << "centred on axis " << a;
    }
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        ASSERT_LT(m.indices[t + 2], m.positions.size());
        vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], d = m.positions[m.indices[t + 2]];
        vec3 face = glm::cross(b - a, d - a);
        // A triangle without area has no direction, and its zero dot product would fail the strict
        // check below.
        if (glm::length(face) < 1e-9f) continue;  // the straight part of a sphere-like capsule may be degenerate
        vec3 centroid = (a + b + d) / 3.f;
        // Outwards: not towards the centre, and along the corners' normals.
        EXPECT_GE(glm::dot(face, centroid), 0.f) << c.name << " triangle " << t / 3;
        // The sum is left unnormalised, as only the sign of the product matters.
        vec3 n = m.normals[m.indices[t]] + m.normals[m.indices[t + 1]] + m.normals[m.indices[t + 2]];
        EXPECT_GT(glm::dot(face, n), 0.f) << c.name << " triangle " << t / 3;
    }
}

// The capsule's 144 triangles are 12 segments x 2 x 7 bands = 168, less 24. The lambda turns each
// row's name into the test's name.
INSTANTIATE_TEST_SUITE_P(Primitives, ShapeTest,
                         ::testing::Values(ShapeCase{"box", box, 24, 12, vec3(1)},
                                           ShapeCase{"sphere", sphere, 13 * 9, 12 * 7 * 2, vec3(1)},
                                           ShapeCase{"cylinder", cylinder, 13 * 2 + 2 * 13, 12 * 2 + 12 * 2, vec3(1)},
                                           ShapeCase{"capsule", capsule3, 13 * 8, 12 * 2 * 7 - 24, vec3(1, 3, 1)},
                                           ShapeCase{"plane", plane, 4, 2, vec3(1, 0, 1)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CustomMesh, FlatNormalsWhenNoneAreGivenAndNothingFromABadMesh) {
    Mesh m;
    // The edges (50, 0, 0) and (0, -50, 0) have the cross product (0, 0, -2500), so the flat
    // normal is (0, 0, -1).
    m.vertices = {{0, 0, 0}, {50, 0, 0}, {0, -50, 0}};
    m.triangles = {0, 1, 2};
    MeshData d = makeFromMesh(m);
    ASSERT_EQ(d.triangleCount(), 1u);
    for (vec3 n : d.normals) EXPECT_NEAR(glm::distance(n, vec3(0, 0, -1)), 0.f, 1e-6f);

    // Given normals of length 2 must come out at unit length.
    m.normals = {{0, 0, 2}, {0, 0, 2}, {0, 0, 2}};
    d = makeFromMesh(m);
    EXPECT_EQ(d.positions.size(), 3u);
    EXPECT_NEAR(glm::length(d.normals[0]), 1.f, 1e-6f);

    // Index 7 names no vertex among three, so the result has no triangles at all.
    m.triangles = {0, 1, 7};
    EXPECT_TRUE(makeFromMesh(m).indices.empty());
}

TEST(ShapeNames, SceneNamesMapToShapes) {
    // p is read only after a parse that returned true.
    Primitive p;
    EXPECT_TRUE(parsePrimitive("capsule", p));
    EXPECT_EQ(p, Primitive::Capsule);
    EXPECT_TRUE(parsePrimitive("custom", p));
    EXPECT_EQ(p, Primitive::Custom);
    EXPECT_FALSE(parsePrimitive("teapot", p));
}

}  // namespace
}  // namespace rb::test
