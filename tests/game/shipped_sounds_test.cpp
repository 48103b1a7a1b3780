// The game's shipped sounds: short, distinct mono clips that survive a trip
// through WAV, set on a source from a scene file, and played by the real
// mixer on SDL's dummy driver.
#include <cstdlib>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/platform/sdl/sdl_audio_device.h"
#include "engine/scene/content.h"
#include "tests/game/shipped_media.h"

namespace rb::test {
namespace {

const char* kClips[] = {"sounds/00_pistol_shot.wav", "sounds/01_weapon_pickup.wav", "sounds/02_footstep_a.wav",
                        "sounds/03_footstep_b.wav",  "sounds/04_unlock_chime.wav",  "sounds/05_level_finish.wav",
                        "sounds/06_death_thud.wav",  "sounds/07_evil_laugh.wav",    "sounds/08_rifle_shot.wav",
                        "sounds/09_crash_wood.wav",  "sounds/10_crash_ceramic.wav", "sounds/11_bat_hit.wav"};

TEST_F(ShippedMedia, ShippedClipsAreShortDistinctMonoSounds) {
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (const char* path : kClips) {
        auto c = engine->content().load<AudioClip>(path);
        EXPECT_EQ(c->channels, 1) << path;
        EXPECT_EQ(c->sampleRate, 22050) << path;
        EXPECT_GT(c->duration(), 0.1f) << path;
        EXPECT_LT(c->duration(), 1.6f) << path;
        int peak = 0;
        for (int16_t s : c->samples) peak = std::max(peak, std::abs(int(s)));
        EXPECT_GT(peak, 16000) << path << " is too quiet";
        for (auto& other : clips) EXPECT_NE(other->samples, c->samples) << path << " repeats " << other->name;
        clips.push_back(c);
    }
    // The rifle is the sharper, shorter shot.
    EXPECT_LT(clips[8]->duration(), clips[0]->duration());
}

TEST_F(ShippedMedia, ClipSurvivesARoundTripThroughWav) {
    auto c = engine->content().load<AudioClip>(kClips[11]);
    auto again = AudioClip::fromWav(c->toWav(), "copy.wav");
    EXPECT_EQ(again->samples, c->samples);
    EXPECT_EQ(again->sampleRate, c->sampleRate);
}

TEST_F(ShippedMedia, SceneFileSetsAudioSourceFields) {
    Scene& s = loadScene("Audio", R"({"objects": [{"name": "Tick", "components": [
        {"type": "AudioSource", "clip": {"asset": "sounds/02_footstep_a.wav"}, "volume": 0.4,
         "loop": true, "playOnAwake": true, "mute": false}]}]})");
    auto* src = s.findByName("Tick")->getComponent<AudioSource>();
    ASSERT_TRUE(src->clip);
    EXPECT_FLOAT_EQ(src->volume, 0.4f);
    EXPECT_TRUE(src->loop);
    EXPECT_TRUE(src->isPlaying());
    ASSERT_EQ(audio().playCount(), 1);
    EXPECT_EQ(audio().plays()[0].clip, "sounds/02_footstep_a.wav");
    EXPECT_TRUE(audio().plays()[0].loop);
}

// The real mixer on SDL's dummy driver: the path the windowed game takes on
// a machine without a sound card.
TEST_F(ShippedMedia, SdlDeviceOpensSilentlyAndPlaysOverlappingVoices) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudioDevice dev;
    ASSERT_TRUE(dev.open());
    EXPECT_TRUE(dev.isSilent());
    auto clip = engine->content().load<AudioClip>(kClips[7]);
    VoiceId a = dev.play(*clip, 1.f, false);
    VoiceId b = dev.play(*clip, 0.5f, true);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_TRUE(dev.isPlaying(a));
    EXPECT_TRUE(dev.isPlaying(b));
    dev.stop(b);
    EXPECT_FALSE(dev.isPlaying(b));
    EXPECT_TRUE(dev.isPlaying(a));
    ::unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace rb::test
