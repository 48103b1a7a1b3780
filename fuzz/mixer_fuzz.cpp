// A clip played through SDL2_mixer (SDL's silent driver mixes in real time):
// the WAV file as the game loads it, and the same bytes taken as raw samples
// at a rate and a channel count of the input's choosing, which reaches clips
// the loader refuses (a clip made in code meets the device the same way).
// Each is played as a one-shot and as a loop, its volume set to any float,
// stopped, played over and over until the channels fill, and then dropped.
// The device must stay within its channel limit; a crash is a finding.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/platform/sdl/sdl_audio_device.h"
#include "engine/scene/load_context.h"

namespace {

rb::SdlAudioDevice& device() {
    static rb::SdlAudioDevice* d = [] {
        auto* made = new rb::SdlAudioDevice();  // for the whole run: opening the mixer is slow
        if (!made->open()) std::abort();
        return made;
    }();
    return *d;
}

float floatAt(const uint8_t* data, size_t size, size_t at) {
    float v = 0.f;
    if (at + sizeof v <= size) std::memcpy(&v, data + at, sizeof v);
    return v;
}

void play(const rb::AudioClip& clip, const uint8_t* data, size_t size) {
    rb::SdlAudioDevice& d = device();
    rb::VoiceId once = d.play(clip, floatAt(data, size, 0), false);
    rb::VoiceId looping = d.play(clip, 1.f, true);
    d.setVolume(looping, floatAt(data, size, 4));
    d.update(1.f / 60.f);
    (void)d.isPlaying(once);
    d.stop(once);
    const int plays = size > 8 ? data[8] * 2 : 16;  // up to 510: past the channel limit
    for (int i = 0; i < plays; ++i) d.play(clip, 0.5f, i % 3 == 0);
    if (d.channelCount() > rb::kMaxVoices || d.playingCount() > rb::kMaxVoices) std::abort();
    d.update(1.f / 60.f);
    d.stop(looping);
    d.stopAll();
    d.forget(clip);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    device();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    try {
        play(*rb::AudioClip::fromWav(bytes, "fuzz.wav"), data, size);
    } catch (const rb::LoadError&) {}
    if (size < 12) return 0;
    rb::AudioClip raw;
    raw.sampleRate = 4000 + int((uint32_t(data[9]) << 8 | data[10]) % 188001);  // the loader's 4 kHz .. 192 kHz
    raw.channels = 1 + data[11] % 2;
    raw.samples.resize((size - 12) / 2 / size_t(raw.channels) * size_t(raw.channels));
    if (!raw.samples.empty()) std::memcpy(raw.samples.data(), data + 12, raw.samples.size() * sizeof(int16_t));
    play(raw, data, size);
    return 0;
}
