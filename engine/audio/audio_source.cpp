/*
 * Turns a component's sound settings into voices on the shared audio device, keeping one voice id
 * for the source's own clip and a list for its overlapping one-shots. Starting a sound needs a
 * device and an active, enabled component. Disabling or destroying the component goes through
 * stop(), which ends both kinds.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/core/engine_context.h"
#include "engine/core/services.h"
#include "engine/scene/type_builder.h"

namespace rb {

AudioDevice* AudioSource::device() const { return context().services().audio.get(); }

void AudioSource::playOneShot(const AudioClip& c, float volumeScale) {
    // Counted before the checks below, so a call on a muted or inactive source still raises
    // oneShotCount().
    ++m_oneShots;
    AudioDevice* d = device();
    if (!d || mute || !isActiveAndEnabled()) return;
    // Forget one-shots that have ended, so the list stays short.
    m_shots.erase(std::remove_if(m_shots.begin(), m_shots.end(), [&](VoiceId v) { return !d->isPlaying(v); }),
                  m_shots.end());
    // An id of 0 means that nothing started, so there is nothing to track.
    if (VoiceId v = d->play(c, volume * volumeScale, false)) m_shots.push_back(v);
}

void AudioSource::play() {
    AudioDevice* d = device();
    if (!d || !clip || !isActiveAndEnabled()) return;
    if (m_voice) d->stop(m_voice);
    // A muted source has still stopped its old voice and now holds 0, so isPlaying() returns
    // false.
    m_voice = mute ? 0 : d->play(*clip, volume, loop);
}

void AudioSource::stop() {
    AudioDevice* d = device();
    if (!d) return;
    if (m_voice) d->stop(m_voice);
    for (VoiceId v : m_shots) d->stop(v);
    m_voice = 0;
    m_shots.clear();
}

bool AudioSource::isPlaying() const {
    AudioDevice* d = device();
    return d && m_voice && d->isPlaying(m_voice);
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }
void AudioSource::onDestroy() { stop(); }

void AudioSource::registerType(Registry& r) {
    TypeBuilder<AudioSource>(r, "AudioSource")
        .field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("mute", &AudioSource::mute)
        .op("play", &AudioSource::play)
        .op("stop", &AudioSource::stop);
}

}  // namespace rb
