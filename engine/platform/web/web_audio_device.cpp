#include "engine/platform/web/web_audio_device.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <emscripten/emscripten.h>

#include <algorithm>

#include "engine/audio/audio_clip.h"

namespace rb {

namespace {
bool playing(unsigned source) {
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}
}  // namespace

WebAudioDevice::~WebAudioDevice() {
    if (!m_context) return;
    stopAll();
    for (Voice& v : m_voices) alDeleteSources(1, &v.source);
    for (auto& [id, buffer] : m_buffers)
        if (buffer) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(m_context));
    alcCloseDevice(static_cast<ALCdevice*>(m_device));
}

bool WebAudioDevice::open() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return false;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context) {
        alcCloseDevice(device);
        return false;
    }
    alcMakeContextCurrent(context);
    m_device = device;
    m_context = context;
    return true;
}

void WebAudioDevice::resume() {
    EM_ASM({
        if (typeof AL != 'undefined' && AL.currentCtx && AL.currentCtx.audioCtx.state != 'running')
            AL.currentCtx.audioCtx.resume();
    });
}

void WebAudioDevice::suspend() {
    EM_ASM({
        if (typeof AL != 'undefined' && AL.currentCtx) AL.currentCtx.audioCtx.suspend();
    });
}

unsigned WebAudioDevice::bufferFor(const AudioClip& clip) {
    if (auto it = m_buffers.find(clip.id()); it != m_buffers.end()) return it->second;
    ALuint buffer = 0;
    if (clip.channels == 1 || clip.channels == 2) {
        alGenBuffers(1, &buffer);
        alBufferData(buffer, clip.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, clip.samples.data(),
                     ALsizei(clip.samples.size() * sizeof(int16_t)), clip.sampleRate);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            buffer = 0;
        }
    }
    m_buffers[clip.id()] = buffer;  // a failure is remembered too: it would fail again
    return buffer;
}

WebAudioDevice::Voice* WebAudioDevice::find(VoiceId id) {
    for (Voice& v : m_voices)
        if (id && v.id == id) return &v;
    return nullptr;
}

const WebAudioDevice::Voice* WebAudioDevice::find(VoiceId id) const {
    return const_cast<WebAudioDevice*>(this)->find(id);
}

VoiceId WebAudioDevice::play(const AudioClip& clip, float volume, bool loop) {
    if (!m_context) return 0;
    unsigned buffer = bufferFor(clip);
    if (!buffer) return 0;
    Voice* voice = nullptr;
    auto free = std::find_if(m_voices.begin(), m_voices.end(), [](const Voice& v) { return v.id == 0; });
    if (free != m_voices.end()) {
        voice = &*free;
    } else if (m_voices.size() >= size_t(kMaxVoices)) {
        return 0;  // as many voices as a device holds are sounding
    } else {
        Voice v;
        alGenSources(1, &v.source);
        if (alGetError() != AL_NO_ERROR) return 0;
        m_voices.push_back(v);
        voice = &m_voices.back();
    }
    alSourcei(voice->source, AL_BUFFER, ALint(buffer));
    alSourcei(voice->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(voice->source, AL_GAIN, std::clamp(volume, 0.f, 1.f));
    alSourcePlay(voice->source);
    voice->id = m_next++;
    return voice->id;
}

void WebAudioDevice::stop(VoiceId id) {
    if (Voice* v = find(id)) {
        alSourceStop(v->source);
        v->id = 0;
    }
}

bool WebAudioDevice::isPlaying(VoiceId id) const {
    const Voice* v = find(id);
    return v && playing(v->source);
}

void WebAudioDevice::setVolume(VoiceId id, float volume) {
    if (Voice* v = find(id)) alSourcef(v->source, AL_GAIN, std::clamp(volume, 0.f, 1.f));
}

void WebAudioDevice::update(float) {
    for (Voice& v : m_voices)
        if (v.id && !playing(v.source)) v.id = 0;
}

void WebAudioDevice::stopAll() {
    for (Voice& v : m_voices) {
        if (v.id) alSourceStop(v.source);
        v.id = 0;
    }
}

int WebAudioDevice::playingCount() const {
    return int(
        std::count_if(m_voices.begin(), m_voices.end(), [](const Voice& v) { return v.id && playing(v.source); }));
}

}  // namespace rb
