/*
 * Simulates playback without sound: each play is logged and becomes a voice whose remaining time
 * update() runs down. Looping voices do not count down and last until they are stopped. The log
 * outlives the voices, so playCount() includes finished sounds while playingCount() sees only
 * current ones.
 */
#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/core/engine_context.h"

namespace rb {

VoiceId HeadlessAudioDevice::play(const AudioClip& clip, float volume, bool loop) {
    VoiceId id = m_next++;
    EngineContext* e = EngineContext::currentOrNull();
    // The frame is logged as -1 when no engine context is current.
    m_plays.push_back(Play{clip.name, volume, loop, e ? e->time().frame : -1, m_clock, id});
    m_voices.push_back(Voice{id, clip.duration(), volume, loop});
    return id;
}

void HeadlessAudioDevice::stop(VoiceId voice) {
    auto it = std::find_if(m_voices.begin(), m_voices.end(), [&](const Voice& v) { return v.id == voice; });
    // An ended or unknown id leaves the count alone, so m_stops counts voices that were cut short.
    if (it == m_voices.end()) return;
    m_voices.erase(it);
    ++m_stops;
}

bool HeadlessAudioDevice::isPlaying(VoiceId voice) const {
    return voice && std::any_of(m_voices.begin(), m_voices.end(), [&](const Voice& v) { return v.id == voice; });
}

void HeadlessAudioDevice::setVolume(VoiceId voice, float volume) {
    for (auto& v : m_voices)
        if (v.id == voice) v.volume = volume;
}

void HeadlessAudioDevice::update(float unscaledDelta) {
    m_clock += unscaledDelta;
    for (auto& v : m_voices)
        if (!v.loop) v.remaining -= unscaledDelta;
    // A 0.5 second clip given two updates of 0.25 reaches 0 and is dropped in the second.
    m_voices.erase(
        std::remove_if(m_voices.begin(), m_voices.end(), [](const Voice& v) { return !v.loop && v.remaining <= 0.f; }),
        m_voices.end());
}

void HeadlessAudioDevice::stopAll() {
    m_stops += int(m_voices.size());
    m_voices.clear();
}

int HeadlessAudioDevice::playingCount() const { return int(m_voices.size()); }

int HeadlessAudioDevice::playCount(const std::string& clip) const {
    return int(std::count_if(m_plays.begin(), m_plays.end(), [&](const Play& p) { return p.clip == clip; }));
}

}  // namespace rb
