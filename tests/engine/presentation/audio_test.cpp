// Audio sources on the headless device: one-shots overlap, a looping source
// sounds only while its object is active, WAV files that cannot be played
// are refused with their name, and the shipped clips load.
#include <cstdlib>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sdl_audio_device.h"
#include "engine/scene/load_context.h"
#include "tests/engine/presentation/presentation_support.h"

namespace rb::test {
namespace {

// Drives audio sources on the headless device, then checks which WAV data the loader refuses, the
// shipped clips, and the SDL device. Sources start through playOneShot, play or the activation of
// their object, and the device's record shows the outcome: playCount counts starts, while
// playingCount counts voices still sounding. AudioTest supplies an active speaker and two clips;
// the other tests build on the plain presentation fixture. Tests pick clips by their index in this
// list, so its order matters.
const char* kClips[] = {"sounds/00_pistol_shot.wav", "sounds/01_weapon_pickup.wav", "sounds/02_footstep_a.wav",
                        "sounds/03_footstep_b.wav",  "sounds/04_unlock_chime.wav",  "sounds/05_level_finish.wav",
                        "sounds/06_death_thud.wav",  "sounds/07_evil_laugh.wav",    "sounds/08_rifle_shot.wav",
                        "sounds/09_crash_wood.wav",  "sounds/10_crash_ceramic.wav", "sounds/11_bat_hit.wav"};

class AudioTest : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        Scene& s = emptyScene();
        speaker = &s.createObject("Speaker");
        source = &speaker->addComponent<AudioSource>();
        // The source is attached first, so it becomes active together with its object.
        s.activateTree(*speaker);
        shot = engine->content().load<AudioClip>(kClips[0]);
        tick = engine->content().load<AudioClip>(kClips[2]);
    }
    SceneObject* speaker = nullptr;
    AudioSource* source = nullptr;
    std::shared_ptr<AudioClip> shot, tick;
};

TEST_F(AudioTest, TwoOneShotsInOneFrameBothSoundAndOverlap) {
    source->playOneShot(*shot);
    source->playOneShot(*shot, 0.5f);
    step();
    ASSERT_EQ(audio().playCount(), 2);
    EXPECT_EQ(audio().plays()[0].frame, audio().plays()[1].frame);
    EXPECT_FLOAT_EQ(audio().plays()[1].volume, 0.5f);
    EXPECT_EQ(audio().playingCount(), 2);  // the second did not cut off the first
    // The extra 0.05 seconds carries the clock safely past the end of the clip.
    runSeconds(shot->duration() + 0.05);
    EXPECT_EQ(audio().playingCount(), 0);  // one-shots end by themselves
}

TEST_F(AudioTest, LoopingSourceSoundsWhileItsObjectIsActive) {
    SceneObject& timer = engine->activeScene()->createObject("Timer");
    // Switched off before the source is added, so playOnAwake cannot act before the clip and the
    // loop flag are set.
    timer.setActive(false);
    auto& loop = timer.addComponent<AudioSource>();
    loop.clip = tick;
    loop.loop = true;
    loop.playOnAwake = true;
    step();
    EXPECT_EQ(audio().playCount(), 0);
    timer.setActive(true);
    runSeconds(2.0);  // far longer than the clip
    EXPECT_TRUE(loop.isPlaying());
    // Going round the loop is not a new start, so the count stays at 1.
    EXPECT_EQ(audio().playCount(), 1);
    timer.setActive(false);
    // Checked without a step: deactivation has to silence the voice at once.
    EXPECT_FALSE(loop.isPlaying());
    EXPECT_EQ(audio().playingCount(), 0);
    timer.setActive(true);  // comes back with its object
    EXPECT_TRUE(loop.isPlaying());
    // Coming back is a second start, not a resumed voice.
    EXPECT_EQ(audio().playCount(), 2);
}

TEST_F(AudioTest, InactiveOrMutedSourcePlaysNothing) {
    source->mute = true;
    source->playOneShot(*shot);
    // Unmuted again, so that the next call is held back by the inactive object alone.
    source->mute = false;
    speaker->setActive(false);
    source->playOneShot(*shot);
    EXPECT_EQ(audio().playCount(), 0);
}

TEST_F(AudioTest, SceneChangeSilencesTheOldScene) {
    source->clip = tick;
    // A looping voice does not end by itself, so silence after the change can only come from the
    // change.
    source->loop = true;
    source->play();
    emptyScene("Next");
    EXPECT_EQ(audio().playingCount(), 0);
}

struct BadWav {
    const char* name;
    // A std::string because the data contains zero bytes, at which a C string would end.
    std::string bytes;
    const char* expected;
};

// Builds a 44-byte PCM-style header without samples; the caller appends dataLen bytes so that the
// sizes agree. The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format
// chunk and 8 for the data header make 36, plus the data. The byte rate follows from the frame
// size: 24-bit mono has 3 bytes per frame, so 22050 * 3 = 66150.
std::string wavHeader(int format, int channels, int bits, uint32_t dataLen) {
    // WAV numbers are little-endian, low byte first; 22050 is 0x5622 and becomes 22 56 00 00.
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    return "RIFF" + u32(36 + dataLen) + "WAVEfmt " + u32(16) + u16(uint16_t(format)) + u16(uint16_t(channels)) +
           u32(22050) + u32(22050u * uint32_t(channels * bits / 8)) + u16(uint16_t(channels * bits / 8)) +
           u16(uint16_t(bits)) + "data" + u32(dataLen);
}

class BadWavs : public PresentationTest, public ::testing::WithParamInterface<BadWav> {};

TEST_P(BadWavs, AreRefusedNamingTheFile) {
    write("assets/bad.wav", GetParam().bytes);
    try {
        engine->content().load<AudioClip>("assets/bad.wav");
        // Reached only when load returned, so a file that is wrongly accepted fails here.
        FAIL() << "loaded";
    } catch (const LoadError& e) {
        std::string m = e.what();
        EXPECT_NE(m.find("assets/bad.wav"), std::string::npos) << m;
        // The reason must be in the message too, so a refusal on other grounds does not pass.
        EXPECT_NE(m.find(GetParam().expected), std::string::npos) << m;
    }
}

// Float and TwentyFourBit carry as many bytes as their headers announce, two samples each, so only
// the format is left to object to. NoFormat passes the length 4 explicitly because its size field
// contains zero bytes; that size covers just the word "WAVE".
INSTANTIATE_TEST_SUITE_P(
    Errors, BadWavs,
    ::testing::Values(BadWav{"Text", "hello, not a sound", "no RIFF/WAVE header"},
                      BadWav{"Empty", "", "no RIFF/WAVE header"},
                      BadWav{"Float", wavHeader(3, 1, 32, 8) + std::string(8, '\0'), "use PCM"},
                      BadWav{"TwentyFourBit", wavHeader(1, 1, 24, 6) + std::string(6, '\0'), "24-bit"},
                      BadWav{"NoSamples", wavHeader(1, 1, 16, 0), "no samples"},
                      BadWav{"NoFormat", "RIFF" + std::string("\x04\0\0\0", 4) + "WAVE", "no format chunk"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PresentationTest, MissingWavIsRefusedNamingTheFile) {
    try {
        engine->content().load<AudioClip>("sounds/99_missing.wav");
        FAIL() << "loaded";
    } catch (const LoadError& e) {
        EXPECT_NE(std::string(e.what()).find("sounds/99_missing.wav"), std::string::npos) << e.what();
    }
}

TEST_F(PresentationTest, ShippedClipsAreShortDistinctMonoSounds) {
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (const char* path : kClips) {
        auto c = engine->content().load<AudioClip>(path);
        EXPECT_EQ(c->channels, 1) << path;
        EXPECT_EQ(c->sampleRate, 22050) << path;
        EXPECT_GT(c->duration(), 0.1f) << path;
        EXPECT_LT(c->duration(), 1.6f) << path;
        int peak = 0;
        // Widened to int before abs, since -32768 has no positive counterpart in 16 bits.
        for (int16_t s : c->samples) peak = std::max(peak, std::abs(int(s)));
        // Roughly half of the 16-bit full scale of 32767.
        EXPECT_GT(peak, 16000) << path << " is too quiet";
        // Compares with the clips loaded so far, so each pair is checked once.
        for (auto& other : clips) EXPECT_NE(other->samples, c->samples) << path << " repeats " << other->name;
        clips.push_back(c);
    }
    // The rifle is the sharper, shorter shot.
    EXPECT_LT(clips[8]->duration(), clips[0]->duration());
}

TEST_F(PresentationTest, ClipSurvivesARoundTripThroughWav) {
    auto c = engine->content().load<AudioClip>(kClips[11]);
    // The name is only a label here; the clip is built from the bytes in memory.
    auto again = AudioClip::fromWav(c->toWav(), "copy.wav");
    EXPECT_EQ(again->samples, c->samples);
    EXPECT_EQ(again->sampleRate, c->sampleRate);
}

TEST_F(PresentationTest, SceneFileSetsAudioSourceFields) {
    Scene& s = loadScene("Audio", R"({"objects": [{"name": "Tick", "components": [
        {"type": "AudioSource", "clip": {"asset": "sounds/02_footstep_a.wav"}, "volume": 0.4,
         "loop": true, "playOnAwake": true, "mute": false}]}]})");
    auto* src = s.findByName("Tick")->getComponent<AudioSource>();
    ASSERT_TRUE(src->clip);
    EXPECT_FLOAT_EQ(src->volume, 0.4f);
    EXPECT_TRUE(src->loop);
    // The test runs no step of its own: entering the scene must have started the source through
    // playOnAwake.
    EXPECT_TRUE(src->isPlaying());
    ASSERT_EQ(audio().playCount(), 1);
    // The device records the clip under its content path.
    EXPECT_EQ(audio().plays()[0].clip, "sounds/02_footstep_a.wav");
    EXPECT_TRUE(audio().plays()[0].loop);
}

// The real mixer on SDL's dummy driver: the path the windowed game takes on
// a machine without a sound card.
TEST_F(PresentationTest, SdlDeviceOpensSilentlyAndPlaysOverlappingVoices) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Created and opened while the variable is set, because SDL picks its driver when audio is
    // initialised.
    SdlAudioDevice dev;
    ASSERT_TRUE(dev.open());
    EXPECT_TRUE(dev.isSilent());
    auto clip = engine->content().load<AudioClip>(kClips[7]);
    VoiceId a = dev.play(*clip, 1.f, false);
    VoiceId b = dev.play(*clip, 0.5f, true);
    // A play that yields no voice would give 0, so both ids are checked before they are used.
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_TRUE(dev.isPlaying(a));
    EXPECT_TRUE(dev.isPlaying(b));
    dev.stop(b);
    EXPECT_FALSE(dev.isPlaying(b));
    // Both voices play the same clip, so stopping has to go by voice and not by clip.
    EXPECT_TRUE(dev.isPlaying(a));
    ::unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace rb::test
