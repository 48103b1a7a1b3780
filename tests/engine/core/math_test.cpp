// Rotation helpers: look rotation, Euler angles, nlerp, angles between vectors.
#include <gtest/gtest.h>

#include "engine/core/math.h"

namespace rb::test {
namespace {

void expectNear(vec3 a, vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Math, LookRotationPointsForwardAlongTheDirection) {
    for (vec3 d : {vec3(1, 0, 0), vec3(-1, 0, 0), vec3(0, 0, -1), vec3(1, 1, 0), vec3(0, -1, 0)}) {
        quat q = lookRotation(d);
        expectNear(q * vec3(0, 0, 1), glm::normalize(d));
    }
    // Looking along -x with world up: yaw of 270 degrees.
    EXPECT_NEAR(toEuler(lookRotation({-1, 0, 0})).y, 270, 1e-3);
    // A zero vector has no direction to look along; the expected result leaves forward on +z
    // instead of producing NaN from a normalise.
    expectNear(lookRotation(vec3(0)) * vec3(0, 0, 1), {0, 0, 1});
}

TEST(Math, EulerRoundTrip) {
    for (vec3 e : {vec3(0, 90, 0), vec3(30, 45, 10), vec3(90, 120, 0), vec3(350, 10, 5)}) {
        quat q = fromEuler(e);
        quat back = fromEuler(toEuler(q));
        // q and -q are the same rotation, hence the absolute dot product. Rotations are compared
        // rather than angles because at a pitch of 90 degrees yaw and roll turn about the same
        // axis, so other angles may come back.
        EXPECT_NEAR(std::fabs(glm::dot(q, back)), 1.f, 1e-4f) << e.x << " " << e.y << " " << e.z;
    }
    expectNear(fromEuler({0, 90, 0}) * vec3(0, 0, 1), {1, 0, 0});
}

TEST(Math, NlerpTakesTheShortArcAndClamps) {
    // These yaws lie 20 degrees apart through 0, so halfway is 0; the long way round would give
    // 180.
    quat a = fromEuler({0, 10, 0}), b = fromEuler({0, 350, 0});
    EXPECT_NEAR(toEuler(nlerp(a, b, 0.5f)).y, 0, 1e-3);
    EXPECT_NEAR(std::fabs(glm::dot(nlerp(a, b, 7.f), b)), 1.f, 1e-5f);
}

TEST(Math, VectorAngleAndFromTo) {
    EXPECT_NEAR(vectorAngle({1, 0, 0}, {0, 0, 1}), 90, 1e-3);
    EXPECT_FLOAT_EQ(vectorAngle({0, 0, 0}, {0, 0, 1}), 0);
    expectNear(fromToRotation({0, 1, 0}, {1, 0, 0}) * vec3(0, 1, 0), {1, 0, 0});
    // Opposite vectors have a zero cross product, so the half turn needs some other perpendicular
    // axis.
    expectNear(fromToRotation({0, 1, 0}, {0, -1, 0}) * vec3(0, 1, 0), {0, -1, 0});
}

}  // namespace
}  // namespace rb::test
