#pragma once
// Sound in a browser: OpenAL, which Emscripten plays through Web Audio. One
// buffer per clip, one source per voice from a pool that grows with overlap.
// Browsers start Web Audio suspended until a gesture that activates the page;
// the device resumes it on every such gesture until it runs, and drops
// one-shots while it does not.
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_device.h"

namespace rb {

class WebAudioDevice : public AudioDevice {
public:
    ~WebAudioDevice() override;
    bool open();
    // Starts output again (after the page was hidden); browsers allow it once
    // the player has activated the page.
    static void resume();
    // Whether the output runs (not suspended or interrupted).
    static bool running();
    // Stops output while the page is hidden.
    static void suspend();

    VoiceId play(const AudioClip& clip, float volume, bool loop) override;
    void stop(VoiceId voice) override;
    bool isPlaying(VoiceId voice) const override;
    void setVolume(VoiceId voice, float volume) override;
    void update(float unscaledDelta) override;
    void stopAll() override;
    int playingCount() const override;

private:
    struct Voice {
        unsigned source = 0;
        VoiceId id = 0;  // 0: free
    };
    unsigned bufferFor(const AudioClip& clip);
    Voice* find(VoiceId id);
    const Voice* find(VoiceId id) const;
    void* m_device = nullptr;                          // ALCdevice
    void* m_context = nullptr;                         // ALCcontext
    std::unordered_map<uint64_t, unsigned> m_buffers;  // by clip id; 0 for a clip that failed
    std::vector<Voice> m_voices;
    VoiceId m_next = 1;
};

}  // namespace rb
