#pragma once
// The last stage of the mix: the mixer sums the voices at a reduced level
// (headroom, so the sum of a busy moment fits in 16 bits), and the limiter
// brings the level back up while keeping every peak under its ceiling.
// Instant attack, exponential release: a loud burst is turned down from its
// first sample, and the gain comes back smoothly afterwards.
#include <cstddef>
#include <cstdint>

namespace rb {

class MixLimiter {
public:
    // makeupGain: the gain the mix gets back; ceiling: the highest output
    // level as a fraction of full scale; release: seconds for the gain to
    // recover most of the way after a peak.
    MixLimiter(float makeupGain = 2.f, float ceiling = 0.89f, float releaseSeconds = 0.12f, int sampleRate = 44100);

    // Processes interleaved 16-bit samples in place; all channels share one
    // gain, so the stereo image does not wander.
    void process(int16_t* samples, size_t frames, int channels);

    float gain() const { return m_gain; }
    float makeupGain() const { return m_makeup; }
    // The volume a voice is mixed at for a requested volume: the headroom.
    float voiceLevel(float volume) const { return volume / m_makeup; }

private:
    float m_makeup;
    float m_ceiling;
    float m_releasePerSample;
    float m_gain;
};

}  // namespace rb
