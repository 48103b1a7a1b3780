/*
 * Scales the mix by a gain that follows its peaks, carried over from one process() call to the
 * next so it does not jump between buffers.
 */
#include "engine/audio/mix_limiter.h"

#include <algorithm>
#include <cmath>

namespace rb {

MixLimiter::MixLimiter(float makeupGain, float ceiling, float releaseSeconds, int sampleRate)
    : m_makeup(std::max(1.f, makeupGain)), m_ceiling(std::clamp(ceiling, 0.1f, 1.f)), m_gain(m_makeup) {
    // About 99% of the way back to the makeup gain after releaseSeconds.
    m_releasePerSample = 1.f - std::exp(-4.6f / (std::max(0.001f, releaseSeconds) * float(sampleRate)));
}

void MixLimiter::process(int16_t* samples, size_t frames, int channels) {
    const float ceiling = m_ceiling * 32767.f;
    for (size_t f = 0; f < frames; ++f) {
        int16_t* frame = samples + f * size_t(channels);
        float peak = 0.f;
        for (int c = 0; c < channels; ++c) peak = std::max(peak, std::fabs(float(frame[c])));
        // Recovery comes before the ceiling check, so the raised gain cannot push this frame over.
        // With gain 2 and ceiling 0.89, a peak of 20000 would reach 40000, above 29163, so the
        // gain drops to about 1.458.
        m_gain += (m_makeup - m_gain) * m_releasePerSample;
        if (peak * m_gain > ceiling) m_gain = ceiling / peak;
        for (int c = 0; c < channels; ++c) frame[c] = int16_t(std::lround(float(frame[c]) * m_gain));
    }
}

}  // namespace rb
