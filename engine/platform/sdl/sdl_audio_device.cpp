#include "engine/platform/sdl/sdl_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "engine/audio/audio_clip.h"

namespace rb {

int mixerVolume(float volume) {
    // Clamped as a float first: a huge volume (1e30) or NaN has no int value.
    if (!(volume > 0.f)) return 0;
    if (volume >= 1.f) return MIX_MAX_VOLUME;
    return int(volume * MIX_MAX_VOLUME + 0.5f);
}

namespace {
// The mixer's own output format; the limiter works on it.
constexpr int kRate = 44100;
constexpr int kChannels = 2;

bool openMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, kChannels, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

}  // namespace

// Runs on the audio thread after SDL_mixer has summed the channels; only the
// limiter's own state is touched there.
void SdlAudioDevice::postMix(void* self, uint8_t* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    device->m_limiter.process(reinterpret_cast<int16_t*>(stream), size_t(bytes) / (sizeof(int16_t) * kChannels),
                              kChannels);
}

SdlAudioDevice::~SdlAudioDevice() {
    if (!m_open) return;
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (auto& [id, chunk] : m_chunks) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::open(int channels) {
    if (m_open) return true;
    if (!openMixer()) {
        // No sound card (a server, a CI machine): the dummy driver keeps
        // the mixer's timing without output.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (!openMixer()) return false;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    m_silent = driver && std::strcmp(driver, "dummy") == 0;
    m_open = true;
    int rate = 0, outChannels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &outChannels) && format == AUDIO_S16SYS && outChannels == kChannels) {
        m_limiter = MixLimiter(MixLimiter().makeupGain(), 0.89f, 0.12f, rate);
        Mix_SetPostMix(&SdlAudioDevice::postMix, this);
    } else {
        m_limiter = MixLimiter(1.f);  // no limiter on an unexpected format: voices keep their full level
    }
    m_channelVoice.assign(size_t(Mix_AllocateChannels(std::clamp(channels, 1, kMaxVoices))), 0);
    return true;
}

Mix_Chunk* SdlAudioDevice::chunkFor(const AudioClip& clip) {
    if (auto it = m_chunks.find(clip.id()); it != m_chunks.end()) return it->second;
    std::string wav = clip.toWav();
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1);
    // Converted to the output rate, a clip shorter than one output frame has
    // no sample left, and the mixer refuses to play it every time.
    if (chunk && chunk->alen < Uint32(sizeof(int16_t) * kChannels)) {
        Mix_FreeChunk(chunk);
        chunk = nullptr;
    }
    m_chunks[clip.id()] = chunk;  // a failure is remembered too: it would fail again
    return chunk;
}

VoiceId SdlAudioDevice::play(const AudioClip& clip, float volume, bool loop) {
    if (!m_open) return 0;
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk) return 0;
    int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    const int channels = int(m_channelVoice.size());
    if (ch < 0 && Mix_Playing(-1) >= channels && channels < kMaxVoices) {
        // Every channel busy: overlapping one-shots get more channels, up to
        // the limit (a play that fails for another reason gets none).
        m_channelVoice.resize(size_t(Mix_AllocateChannels(std::min(channels * 2, kMaxVoices))), 0);
        ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (ch < 0) return 0;
    if (size_t(ch) >= m_channelVoice.size()) m_channelVoice.resize(size_t(ch) + 1, 0);
    Mix_Volume(ch, mixerVolume(m_limiter.voiceLevel(volume)));
    VoiceId id = m_next++;
    m_channelVoice[size_t(ch)] = id;
    return id;
}

void SdlAudioDevice::forget(const AudioClip& clip) {
    auto it = m_chunks.find(clip.id());
    if (it == m_chunks.end()) return;
    if (Mix_Chunk* chunk = it->second) {
        for (size_t ch = 0; ch < m_channelVoice.size(); ++ch)
            if (Mix_GetChunk(int(ch)) == chunk) {
                Mix_HaltChannel(int(ch));
                m_channelVoice[ch] = 0;
            }
        Mix_FreeChunk(chunk);
    }
    m_chunks.erase(it);
}

void SdlAudioDevice::stop(VoiceId voice) {
    for (size_t ch = 0; ch < m_channelVoice.size(); ++ch)
        if (voice && m_channelVoice[ch] == voice) {
            Mix_HaltChannel(int(ch));
            m_channelVoice[ch] = 0;
        }
}

bool SdlAudioDevice::isPlaying(VoiceId voice) const {
    for (size_t ch = 0; ch < m_channelVoice.size(); ++ch)
        if (voice && m_channelVoice[ch] == voice) return Mix_Playing(int(ch)) != 0;
    return false;
}

void SdlAudioDevice::setVolume(VoiceId voice, float volume) {
    for (size_t ch = 0; ch < m_channelVoice.size(); ++ch)
        if (voice && m_channelVoice[ch] == voice) Mix_Volume(int(ch), mixerVolume(m_limiter.voiceLevel(volume)));
}

void SdlAudioDevice::update(float) {
    for (size_t ch = 0; ch < m_channelVoice.size(); ++ch)
        if (m_channelVoice[ch] && !Mix_Playing(int(ch))) m_channelVoice[ch] = 0;
}

void SdlAudioDevice::stopAll() {
    if (m_open) Mix_HaltChannel(-1);
    std::fill(m_channelVoice.begin(), m_channelVoice.end(), 0);
}

int SdlAudioDevice::playingCount() const { return m_open ? Mix_Playing(-1) : 0; }

std::shared_ptr<AudioDevice> createDesktopAudioDevice() {
    auto sdl = std::make_shared<SdlAudioDevice>();
    if (sdl->open()) return sdl;
    return std::make_shared<HeadlessAudioDevice>();
}

}  // namespace rb
