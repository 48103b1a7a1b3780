// The desktop's SDL_mixer device: its channels and the volumes it hands the mixer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/audio/audio_clip.h"
#include "engine/platform/sdl/sdl_audio_device.h"

namespace rb::test {
namespace {

// The mixer on SDL's silent driver: a play that fails for want of samples (a
// clip made in code, past the loader) adds no channel, and busy channels grow
// only up to the limit, past which a play is refused.
TEST(SdlMixer, ChannelsGrowOnlyForBusyChannelsAndOnlyUpToTheLimit) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudioDevice device;
    ASSERT_TRUE(device.open());
    const int start = device.channelCount();
    AudioClip tiny;
    tiny.sampleRate = 48000;
    tiny.samples = {1000};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(device.play(tiny, 1.f, false), 0u);
    EXPECT_EQ(device.channelCount(), start);
    AudioClip tone;
    tone.samples.assign(2205, 1000);
    int played = 0;
    for (int i = 0; i < kMaxVoices + 50; ++i) played += device.play(tone, 1.f, true) != 0;  // loops never end
    EXPECT_EQ(played, kMaxVoices);
    EXPECT_EQ(device.channelCount(), kMaxVoices);
    EXPECT_EQ(device.playingCount(), kMaxVoices);
}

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
