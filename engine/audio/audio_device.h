#pragma once
// Where sounds go. The game reaches it as engine.services().audio through
// AudioSource components. The headless device plays nothing but keeps a
// record of every play, so tests can check what would have been heard.
#include <cstdint>
#include <string>
#include <vector>

namespace rb {

class AudioClip;

using VoiceId = uint64_t;  // 0 is "no voice"

// Voices sounding at once, at most: a device grows its channels up to this
// and refuses plays beyond it.
constexpr int kMaxVoices = 256;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Starts the clip; returns a voice to stop or query later.
    virtual VoiceId play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual bool isPlaying(VoiceId voice) const = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    // Called once a frame with real seconds elapsed.
    virtual void update(float unscaledDelta) = 0;
    virtual void stopAll() = 0;
    virtual bool isSilent() const { return false; }  // no output device behind it
    virtual int playingCount() const = 0;
};

class HeadlessAudioDevice : public AudioDevice {
public:
    struct Play {
        std::string clip;
        float volume;
        bool loop;
        long frame;   // engine frame of the play, -1 without an engine
        double time;  // device clock, real seconds
        VoiceId voice;
    };

    VoiceId play(const AudioClip& clip, float volume, bool loop) override;
    void stop(VoiceId voice) override;
    bool isPlaying(VoiceId voice) const override;
    void setVolume(VoiceId voice, float volume) override;
    void update(float unscaledDelta) override;
    void stopAll() override;
    bool isSilent() const override { return true; }
    int playingCount() const override;

    const std::vector<Play>& plays() const { return m_plays; }
    int playCount() const { return int(m_plays.size()); }
    // Plays of a clip (by content path) so far.
    int playCount(const std::string& clip) const;
    int stopCount() const { return m_stops; }
    void clearRecord() { m_plays.clear(); }

private:
    struct Voice {
        VoiceId id;
        float remaining;  // seconds left of a non-looping voice
        float volume;
        bool loop;
    };
    std::vector<Play> m_plays;
    std::vector<Voice> m_voices;
    VoiceId m_next = 1;
    double m_clock = 0;
    int m_stops = 0;
};

}  // namespace rb
