// Audio sources on the headless device: one-shots overlap, a looping source
// sounds only while its object is active, and WAV files that cannot be played
// are refused with their name.
#include <cmath>
#include <cstdlib>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/content.h"
#include "engine/scene/load_context.h"
#include "tests/engine/presentation_support.h"

namespace rb::test {
namespace {

// A mono 22 kHz tone of `seconds`, as the bytes of a WAV file.
std::string toneWav(float seconds, float hertz) {
    // Rate and channel layout stay at the clip's defaults. The length and the sine both use its
    // sampleRate, so duration and pitch hold whatever that rate is.
    AudioClip c;
    c.samples.resize(size_t(seconds * float(c.sampleRate)));
    for (size_t i = 0; i < c.samples.size(); ++i)
        c.samples[i] = int16_t(20000.f * std::sin(6.2831853f * hertz * float(i) / float(c.sampleRate)));
    return c.toWav();
}

class AudioTest : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        Scene& s = emptyScene();
        speaker = &s.createObject("Speaker");
        source = &speaker->addComponent<AudioSource>();
        // Needed before any test plays a sound, since a source on an inactive object stays silent.
        s.activateTree(*speaker);
        write("assets/shot.wav", toneWav(0.4f, 220.f));
        write("assets/tick.wav", toneWav(0.1f, 880.f));
        // Loaded from the files just written, so the tests play clips that have been through the
        // real WAV loader.
        shot = engine->content().load<AudioClip>("assets/shot.wav");
        tick = engine->content().load<AudioClip>("assets/tick.wav");
    }
    SceneObject* speaker = nullptr;
    AudioSource* source = nullptr;
    std::shared_ptr<AudioClip> shot, tick;
};

TEST_F(AudioTest, TwoOneShotsInOneFrameBothSoundAndOverlap) {
    source->playOneShot(*shot);
    source->playOneShot(*shot, 0.5f);
    step();
    // Asserted, because the next lines index the first two plays.
    ASSERT_EQ(audio().playCount(), 2);
    EXPECT_EQ(audio().plays()[0].frame, audio().plays()[1].frame);
    EXPECT_FLOAT_EQ(audio().plays()[1].volume, 0.5f);
    EXPECT_EQ(audio().playingCount(), 2);  // the second did not cut off the first
    // The clip lasts 0.4 s, and the extra 0.05 s lets the last frames of both voices run out.
    runSeconds(shot->duration() + 0.05);
    EXPECT_EQ(audio().playingCount(), 0);  // one-shots end by themselves
}

TEST_F(AudioTest, LoopingSourceSoundsWhileItsObjectIsActive) {
    SceneObject& timer = engine->activeScene()->createObject("Timer");
    // Switched off before the source is added, so playOnAwake has no active object to start on.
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
    // Two seconds are some twenty lengths of the 0.1 s clip, yet the count stays at one: repeats
    // belong to the same play.
    EXPECT_EQ(audio().playCount(), 1);
    timer.setActive(false);
    // Checked without a step in between, so the silence must come from setActive itself and not
    // from the next frame.
    EXPECT_FALSE(loop.isPlaying());
    EXPECT_EQ(audio().playingCount(), 0);
    timer.setActive(true);  // comes back with its object
    EXPECT_TRUE(loop.isPlaying());
    // Coming back counts as a new play.
    EXPECT_EQ(audio().playCount(), 2);
}

TEST_F(AudioTest, InactiveOrMutedSourcePlaysNothing) {
    source->mute = true;
    source->playOneShot(*shot);
    // Cleared before the second attempt, so each call is refused for one reason alone: first the
    // mute, then the inactive object.
    source->mute = false;
    speaker->setActive(false);
    source->playOneShot(*shot);
    EXPECT_EQ(audio().playCount(), 0);
}

TEST_F(AudioTest, SceneChangeSilencesTheOldScene) {
    source->clip = tick;
    // Looping, so the clip cannot simply run out and make the source look silenced.
    source->loop = true;
    source->play();
    emptyScene("Next");
    EXPECT_EQ(audio().playingCount(), 0);
}

struct BadWav {
    const char* name;
    // A std::string and not a C string, because WAV bytes contain zeros that would cut the text
    // short.
    std::string bytes;
    const char* expected;
};

// Builds the 44 bytes that precede the samples; the caller appends dataLen bytes itself. Numbers
// are written low byte first. The RIFF size counts what follows its own field: 4 for WAVE, 24 for
// the format chunk and 8 for the data chunk's header, hence 36 plus the data. Mono 16-bit at 22050
// Hz gives 2 bytes a frame and 44100 a second.
std::string wavHeader(int format, int channels, int bits, uint32_t dataLen, uint32_t rate = 22050) {
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    return "RIFF" + u32(36 + dataLen) + "WAVEfmt " + u32(16) + u16(uint16_t(format)) + u16(uint16_t(channels)) +
           u32(rate) + u32(rate * uint32_t(channels * bits / 8)) + u16(uint16_t(channels * bits / 8)) +
           u16(uint16_t(bits)) + "data" + u32(dataLen);
}

class BadWavs : public PresentationTest, public ::testing::WithParamInterface<BadWav> {};

TEST_P(BadWavs, AreRefusedNamingTheFile) {
    write("assets/bad.wav", GetParam().bytes);
    try {
        engine->content().load<AudioClip>("assets/bad.wav");
        FAIL() << "loaded";
    } catch (const LoadError& e) {
        std::string m = e.what();
        EXPECT_NE(m.find("assets/bad.wav"), std::string::npos) << m;
        EXPECT_NE(m.find(GetParam().expected), std::string::npos) << m;
    }
}

// In the header calls, format 1 is PCM and 3 is floating point. NoFormat passes an explicit length
// of 4, since its size field contains zeros at which a plain literal would end.
INSTANTIATE_TEST_SUITE_P(
    Errors, BadWavs,
    ::testing::Values(BadWav{"Text", "hello, not a sound", "no RIFF/WAVE header"},
                      BadWav{"Empty", "", "no RIFF/WAVE header"},
                      BadWav{"Float", wavHeader(3, 1, 32, 8) + std::string(8, '\0'), "use PCM"},
                      BadWav{"TwentyFourBit", wavHeader(1, 1, 24, 6) + std::string(6, '\0'), "24-bit"},
                      BadWav{"NoSamples", wavHeader(1, 1, 16, 0), "no samples"},
                      // One sample at 48 kHz: resampled to the mixer's 44.1 kHz, nothing is left.
                      BadWav{"ShorterThanAMillisecond", wavHeader(1, 1, 16, 2, 48000) + std::string(2, '\x10'),
                             "shorter than a millisecond (1 samples at 48000 Hz)"},
                      BadWav{"NoFormat", "RIFF" + std::string("\x04\0\0\0", 4) + "WAVE", "no format chunk"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PresentationTest, MissingWavIsRefusedNamingTheFile) {
    try {
        // No test step writes this file, so the load must fail with a LoadError that still carries
        // the path asked for.
        engine->content().load<AudioClip>("sounds/99_missing.wav");
        FAIL() << "loaded";
    } catch (const LoadError& e) {
        EXPECT_NE(std::string(e.what()).find("sounds/99_missing.wav"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace rb::test
