#pragma once
// SDL2_mixer output. When the machine has no sound device, the mixer is
// opened on SDL's dummy driver instead, so the game runs silently. Voices are
// mixed with headroom and the sum goes through a limiter (mix_limiter.h), so
// a busy moment gets quieter instead of clipping.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/mix_limiter.h"

struct Mix_Chunk;

namespace rb {

class SdlAudioDevice : public AudioDevice {
public:
    SdlAudioDevice() = default;
    ~SdlAudioDevice() override;
    // Opens the mixer; false only if even the silent fallback failed.
    bool open(int channels = 32);
    bool isOpen() const { return m_open; }

    VoiceId play(const AudioClip& clip, float volume, bool loop) override;
    void stop(VoiceId voice) override;
    bool isPlaying(VoiceId voice) const override;
    void setVolume(VoiceId voice, float volume) override;
    void update(float unscaledDelta) override;
    void stopAll() override;
    bool isSilent() const override { return m_silent; }
    int playingCount() const override;
    int channelCount() const { return int(m_channelVoice.size()); }
    // Stops the clip's voices and drops what the mixer made of it (a clip no
    // longer used; the device keeps one per clip until then).
    void forget(const AudioClip& clip);

private:
    Mix_Chunk* chunkFor(const AudioClip& clip);
    static void postMix(void* self, uint8_t* stream, int bytes);
    MixLimiter m_limiter;
    bool m_open = false;
    bool m_silent = false;
    std::unordered_map<uint64_t, Mix_Chunk*> m_chunks;  // by clip id
    std::vector<VoiceId> m_channelVoice;                // voice playing on each channel
    VoiceId m_next = 1;
};

// The mixer's volume (0..128) for a source volume; anything above 1 is full
// volume, anything not above 0 (NaN included) is silence.
int mixerVolume(float volume);

// A device for the windowed game: SDL2_mixer, or headless if it cannot open.
std::shared_ptr<AudioDevice> createDesktopAudioDevice();

}  // namespace rb
