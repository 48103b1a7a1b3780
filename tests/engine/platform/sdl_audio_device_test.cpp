// The desktop's SDL_mixer device: the volumes it hands the mixer.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/sdl/sdl_audio_device.h"

namespace rb::test {
namespace {

// The mixer's 0..128 from a source volume, for every float a scene may hold.
TEST(MixerVolume, ClampsEveryFloatWithoutOverflow) {
    struct Case {
        float volume;
        int mixer;
    } cases[] = {{0.f, 0},    {0.5f, 64},      {1.f, 128},     {1e30f, 128},
                 {-1e30f, 0}, {INFINITY, 128}, {-INFINITY, 0}, {NAN, 0}};
    for (const Case& c : cases) EXPECT_EQ(mixerVolume(c.volume), c.mixer) << c.volume;
}

}  // namespace
}  // namespace rb::test
