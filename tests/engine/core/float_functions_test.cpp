// The program's own sinf, cosf, tanf, asinf, acosf, atanf, atan2f and acos
// (engine/core/float_functions.cpp): accurate, right at the edges, and the
// ones every library of the process calls, Bullet included.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace rb::test {
namespace {

// Distance in representable floats; NaN against NaN counts as equal.
int64_t ulpsApart(float a, float b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b) ? 0 : INT64_MAX;
    int32_t ia, ib;
    std::memcpy(&ia, &a, 4);
    std::memcpy(&ib, &b, 4);
    int64_t oa = ia < 0 ? int64_t(INT32_MIN) - ia : ia, ob = ib < 0 ? int64_t(INT32_MIN) - ib : ib;
    return oa > ob ? oa - ob : ob - oa;
}

TEST(FloatFunctions, StayWithinOneUnitOfTheTrueValueOverTheGamesRange) {
    uint32_t s = 12345;
    auto next = [&s](float lo, float hi) {
        s = s * 1664525u + 1013904223u;
        return lo + (hi - lo) * float(s >> 8) / float(1 << 24);
    };
    int64_t worst[7] = {};
    for (int i = 0; i < 200000; ++i) {
        float x = i % 4 == 0 ? next(-1000.f, 1000.f) : next(-7.f, 7.f), a = next(-1.f, 1.f), y = next(-3.f, 3.f);
        const float got[7] = {std::sin(x),  std::cos(x),  std::tan(x),     std::asin(a),
                              std::acos(a), std::atan(x), std::atan2(y, x)};
        // long double keeps 64 bits: the true value rounded once to float
        const float want[7] = {float(sinl(x)),  float(cosl(x)),  float(tanl(x)),     float(asinl(a)),
                               float(acosl(a)), float(atanl(x)), float(atan2l(y, x))};
        for (int k = 0; k < 7; ++k) worst[k] = std::max(worst[k], ulpsApart(got[k], want[k]));
    }
    const char* names[7] = {"sin", "cos", "tan", "asin", "acos", "atan", "atan2"};
    for (int k = 0; k < 7; ++k) EXPECT_LE(worst[k], 1) << names[k];
    for (double c : {-1.0, -0.999999999, -0.3, 0.0, 0.25, 0.7071067811865476, 0.9999999999, 1.0})
        EXPECT_NEAR(std::acos(c), double(acosl(c)), 4e-16) << c;
}

TEST(FloatFunctions, EdgesFollowTheCStandard) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const float pi = 3.14159274f, halfPi = 1.57079637f, quarterPi = 0.785398185f;
    struct Case {
        const char* what;
        float got, want;
    };
    const Case cases[] = {
        {"atan2(+0, +0)", std::atan2(0.f, 0.f), 0.f},
        {"atan2(-0, +0)", std::atan2(-0.f, 0.f), -0.f},
        {"atan2(+0, -0)", std::atan2(0.f, -0.f), pi},
        {"atan2(-0, -0)", std::atan2(-0.f, -0.f), -pi},
        {"atan2(+0, -1)", std::atan2(0.f, -1.f), pi},
        {"atan2(1, 0)", std::atan2(1.f, 0.f), halfPi},
        {"atan2(-1, -0)", std::atan2(-1.f, -0.f), -halfPi},
        {"atan2(inf, inf)", std::atan2(inf, inf), quarterPi},
        {"atan2(-inf, -inf)", std::atan2(-inf, -inf), -3.f * quarterPi},
        {"atan2(1, -inf)", std::atan2(1.f, -inf), pi},
        {"atan2(-1, inf)", std::atan2(-1.f, inf), -0.f},
        {"atan2(inf, 5)", std::atan2(inf, 5.f), halfPi},
        {"atan2(nan, 1)", std::atan2(nan, 1.f), nan},
        {"atan(-inf)", std::atan(-inf), -halfPi},
        {"asin(1)", std::asin(1.f), halfPi},
        {"asin(-0)", std::asin(-0.f), -0.f},
        {"acos(-1)", std::acos(-1.f), pi},
        {"acos(1)", std::acos(1.f), 0.f},
        {"acos(1.5)", std::acos(1.5f), nan},
        {"asin(nan)", std::asin(nan), nan},
        {"sin(-0)", std::sin(-0.f), -0.f},
        {"cos(0)", std::cos(0.f), 1.f},
        {"sin(inf)", std::sin(inf), nan},
        {"cos(nan)", std::cos(nan), nan},
        {"tan(inf)", std::tan(inf), nan},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ulpsApart(c.got, c.want), 0) << c.what << " = " << c.got << ", not " << c.want;
        if (c.want == 0.f && !std::isnan(c.got)) {
            EXPECT_EQ(std::signbit(c.got), std::signbit(c.want)) << c.what;
        }
    }
    // Far arguments stay finite and in range (reduced in double, repeatably).
    for (float x : {1e6f, -3e9f, 1e30f}) {
        EXPECT_LE(std::fabs(std::sin(x)), 1.f) << x;
        EXPECT_NEAR(std::sin(x) * std::sin(x) + std::cos(x) * std::cos(x), 1.f, 1e-5f) << x;
    }
}

// The shared libraries (Debian's Bullet on the desktop) look these names up
// in the program first: the program's own definitions must be the ones found,
// or Bullet integrates with the C library's and the platforms part again.
TEST(FloatFunctions, AreTheOnesTheProcessLooksUp) {
    for (const char* name : {"sinf", "cosf", "sincosf", "tanf", "asinf", "acosf", "atanf", "atan2f", "acos"}) {
        void* found = dlsym(RTLD_DEFAULT, name);
        ASSERT_NE(found, nullptr) << name;
        Dl_info info{};
        ASSERT_NE(dladdr(found, &info), 0) << name;
        Dl_info self{};
        ASSERT_NE(dladdr(reinterpret_cast<void*>(&ulpsApart), &self), 0);
        EXPECT_STREQ(info.dli_fname, self.dli_fname) << name << " comes from " << info.dli_fname;
    }
}

}  // namespace
}  // namespace rb::test
