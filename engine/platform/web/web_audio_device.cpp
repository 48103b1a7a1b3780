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

// Browsers keep Web Audio suspended until a gesture that counts as the
// player's activation: touchend, pointerup, click, mousedown and keydown do,
// touchstart does not (so a first drag is silent until the finger lifts).
// Every such gesture resumes the output until it runs, and again after the
// system interrupts it (a call on a phone); a hidden page stays quiet.
//
// The voices' sum then goes through a limiter, as on the desktop
// (engine/audio/mix_limiter.h): instant attack, 0.12 s release, peaks held
// under 0.89 of full scale. Until its worklet has loaded (or where there is
// none) the sum goes straight out.
void installOutput() {
    // In parentheses: the macro would split the script at its commas.
    EM_ASM((function() {
        var ctx = AL.currentCtx, ac = ctx.audioCtx;
        var unlock = function() {
            if (ac.state != 'running' && !document.hidden) ac.resume();
        };
        ['touchend', 'pointerup', 'click', 'mousedown', 'keydown'].forEach(function(name) {
            document.addEventListener(name, unlock, true);
        });
        if (!ac.audioWorklet || typeof AudioWorkletNode == 'undefined') return;
        var code = "registerProcessor('rb-limiter', class extends AudioWorkletProcessor {" +
            "constructor() { super(); this.g = 1; this.r = 1 - Math.exp(-4.6 / (0.12 * sampleRate)); }" +
            "process(inputs, outputs) {" +
            "  var i = inputs[0], o = outputs[0], c = Math.min(i.length, o.length);" +
            "  if (c == 0) return true;" +
            "  for (var s = 0; s < i[0].length; ++s) {" +
            "    var peak = 0;" +
            "    for (var k = 0; k < c; ++k) peak = Math.max(peak, Math.abs(i[k][s]));" +
            "    this.g += (1 - this.g) * this.r;" +
            "    if (peak * this.g > 0.89) this.g = 0.89 / peak;" +
            "    for (var k = 0; k < c; ++k) o[k][s] = i[k][s] * this.g;" +
            "  }" +
            "  return true;" +
            "} });";
        var url = URL.createObjectURL(new Blob([code], {type: 'text/javascript'}));
        ac.audioWorklet.addModule(url).then(function() {
            var limiter = new AudioWorkletNode(ac, 'rb-limiter',
                {outputChannelCount: [2], channelCount: 2, channelCountMode: 'explicit'});
            ctx.gain.disconnect();
            ctx.gain.connect(limiter);
            limiter.connect(ac.destination);
            ctx.rbLimiter = limiter;
        }).catch(function(e) { console.warn('roombrawl: no limiter on the sound output: ' + e); });
    })());
}
}  // namespace

WebAudioDevice::~WebAudioDevice() {
    // No context means open never succeeded, so there is nothing to release.
    if (!m_context) return;
    stopAll();
    // Sources go before buffers, since OpenAL refuses to delete a buffer that is still attached to
    // a source. The context goes after both, and the device last.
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
    installOutput();
    return true;
}

bool WebAudioDevice::running() {
    return EM_ASM_INT({ return typeof AL != 'undefined' && AL.currentCtx && AL.currentCtx.audioCtx.state == 'running'; }) != 0;
}

void WebAudioDevice::resume() {
    // Browsers may hold an audio context suspended until the user interacts with the page, so
    // sound can need this call before it is heard.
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
    // Only mono and stereo have a format here; other channel counts keep buffer 0, which play
    // treats as unplayable.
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
    // Id 0 marks free voices, so it must not match; otherwise stopping voice 0 would find an
    // unused slot.
    for (Voice& v : m_voices)
        if (id && v.id == id) return &v;
    return nullptr;
}

const WebAudioDevice::Voice* WebAudioDevice::find(VoiceId id) const {
    return const_cast<WebAudioDevice*>(this)->find(id);
}

VoiceId WebAudioDevice::play(const AudioClip& clip, float volume, bool loop) {
    if (!m_context) return 0;
    // A one-shot started while the output is suspended would wait and then
    // sound with every other one at once: it is dropped instead. A loop
    // (music) starts where it would have been.
    if (!loop && !running()) return 0;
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
    // Frees voices that ended by themselves. Looping ones keep playing and hold their slot until
    // stopped.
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
    // Asks OpenAL as well as checking the id, so a sound that ended since the last update is not
    // counted.
    return int(
        std::count_if(m_voices.begin(), m_voices.end(), [](const Voice& v) { return v.id && playing(v.source); }));
}

}  // namespace rb
