// A WAV clip: a file that loads must survive the trip back to WAV bytes and
// load again with the same samples.
#include <cstdlib>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/scene/load_context.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<rb::AudioClip> clip;
    try {
        clip = rb::AudioClip::fromWav(bytes, "fuzz.wav");
    } catch (const rb::LoadError&) {
        return 0;
    }
    auto again = rb::AudioClip::fromWav(clip->toWav(), "again.wav");
    if (again->samples != clip->samples || again->sampleRate != clip->sampleRate) std::abort();
    return 0;
}
