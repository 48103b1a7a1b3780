// The mix's last stage: headroom for the voices, then a limiter that gives
// the level back and keeps every peak under its ceiling.
#include "engine/audio/mix_limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace rb::test {
namespace {

// Interleaved stereo: a sine of `level` (fraction of full scale).
std::vector<int16_t> sine(float level, float seconds, int rate = 44100) {
    std::vector<int16_t> out(size_t(seconds * float(rate)) * 2);
    for (size_t f = 0; f < out.size() / 2; ++f) {
        auto v = int16_t(std::lround(level * 32767.f * std::sin(6.2831853f * 440.f * float(f) / float(rate))));
        out[2 * f] = out[2 * f + 1] = v;
    }
    return out;
}

int peakOf(const std::vector<int16_t>& s, size_t from = 0) {
    int peak = 0;
    for (size_t i = from; i < s.size(); ++i) peak = std::max(peak, std::abs(int(s[i])));
    return peak;
}

TEST(MixLimiterTest, VoicesGetHeadroomAndTheLimiterGivesItBack) {
    MixLimiter limiter(2.f, 0.89f);
    EXPECT_FLOAT_EQ(limiter.voiceLevel(1.f), 0.5f);
    EXPECT_FLOAT_EQ(limiter.voiceLevel(0.35f), 0.175f);
    // A quiet mix (a voice at half level, as the headroom leaves it) comes out
    // at the level it was asked for, untouched in shape.
    std::vector<int16_t> quiet = sine(0.2f, 0.2f);
    std::vector<int16_t> out = quiet;
    limiter.process(out.data(), out.size() / 2, 2);
    for (size_t i = 0; i < out.size(); ++i) ASSERT_NEAR(out[i], 2 * quiet[i], 1) << i;
}

TEST(MixLimiterTest, NoPeakPassesTheCeilingHoweverLoudTheMix) {
    struct Case {
        float level;  // of the summed mix, as the mixer hands it over
        float seconds;
    } cases[] = {{0.5f, 0.1f}, {0.9f, 0.3f}, {1.f, 0.5f}};
    for (const Case& c : cases) {
        MixLimiter limiter(2.f, 0.89f);
        std::vector<int16_t> mix = sine(c.level, c.seconds);
        mix[100] = 32767;  // a full-scale spike, the first loud sample
        mix[101] = -32768;
        limiter.process(mix.data(), mix.size() / 2, 2);
        EXPECT_LE(peakOf(mix), int(0.89f * 32767.f) + 1) << c.level;
        EXPECT_GE(peakOf(mix, mix.size() / 2), int(0.8f * 32767.f)) << c.level;  // loud stays loud
    }
}

TEST(MixLimiterTest, GainComesBackAfterABurst) {
    MixLimiter limiter(2.f, 0.89f, 0.12f);
    std::vector<int16_t> burst = sine(1.f, 0.05f);
    limiter.process(burst.data(), burst.size() / 2, 2);
    EXPECT_LT(limiter.gain(), 1.f);
    std::vector<int16_t> silence(size_t(0.12f * 44100.f) * 2, 0);
    limiter.process(silence.data(), silence.size() / 2, 2);
    EXPECT_GT(limiter.gain(), 1.98f);  // 99% of the way back in the release time
}

}  // namespace
}  // namespace rb::test
