/*
 * Turns WAV bytes into 16-bit sample clips and writes clips back out as WAV. Loading reads the
 * file's text through Content and hands it to the parser, which first walks the chunks, noting the
 * format and where the samples lie, then checks the format, and only then builds the clip. Every
 * rejection throws LoadError, so a caller never gets a half-filled clip. Writing emits a 44-byte
 * header followed by the samples, in a layout the parser reads.
 */
#include "engine/audio/audio_clip.h"

#include <atomic>
#include <cstring>

#include "engine/scene/content.h"
#include "engine/scene/load_context.h"

namespace rb {

namespace {
// Starts at 1 and is atomic, so clips built on different threads still get distinct ids.
std::atomic<uint64_t> g_nextClipId{1};

// Little-endian read; the uint8_t casts stop a signed char such as 0x80 from smearing its sign
// over the higher bytes. Callers must have checked that at + 3 is inside the string.
uint32_t u32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t u16(const std::string& b, size_t at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); }
void put32(std::string& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(char((v >> (8 * i)) & 0xff));
}
void put16(std::string& b, uint16_t v) {
    b.push_back(char(v & 0xff));
    b.push_back(char(v >> 8));
}
}  // namespace

AudioClip::AudioClip() : m_id(g_nextClipId++) {}

std::shared_ptr<AudioClip> AudioClip::fromWav(const std::string& b, const std::string& name) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<AudioClip> {
        throw LoadError(name + ": not a playable WAV file: " + why);
    };
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
        return fail("no RIFF/WAVE header");
    int format = 0, channels = 0, rate = 0, bits = 0;
    bool haveFmt = false;
    size_t dataAt = 0, dataLen = 0;
    bool haveData = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        std::string id = b.substr(at, 4);
        size_t len = u32(b, at + 4);
        size_t body = at + 8;
        // The loop condition guarantees body <= b.size(), so this subtraction cannot wrap, whereas
        // body + len might where size_t is 32 bits.
        if (len > b.size() - body) {
            if (id != "data") return fail("chunk '" + id + "' runs past the end of the file");
            len = b.size() - body;  // truncated data chunk: keep what is there
        }
        if (id == "fmt ") {
            if (len < 16) return fail("format chunk too short");
            format = u16(b, body);
            channels = u16(b, body + 2);
            rate = int(u32(b, body + 4));
            bits = u16(b, body + 14);
            if (format == 0xFFFE && len >= 26) format = u16(b, body + 24);  // extensible: sub-format
            haveFmt = true;
        } else if (id == "data") {
            dataAt = body;
            dataLen = len;
            haveData = true;
        }
        // Chunks are padded to an even length that len does not count: a 5-byte chunk moves on by
        // 6.
        at = body + len + (len & 1);
    }
    if (!haveFmt) return fail("no format chunk");
    if (!haveData) return fail("no data chunk");
    if (format != 1) return fail("compressed or float samples (format " + std::to_string(format) + "); use PCM");
    if (channels < 1 || channels > 2) return fail(std::to_string(channels) + " channels; use mono or stereo");
    if (rate < 4000 || rate > 192000) return fail("sample rate " + std::to_string(rate));
    if (bits != 8 && bits != 16) return fail(std::to_string(bits) + "-bit samples; use 8 or 16");

    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = rate;
    clip->channels = channels;
    size_t bytesPerFrame = size_t(channels) * size_t(bits / 8);
    // Integer division drops an incomplete last frame: 10 bytes of 16-bit stereo give 2 frames.
    size_t frames = dataLen / bytesPerFrame;
    if (frames == 0) return fail("no samples");
    // Resampled to an output rate, a shorter clip may keep no sample at all.
    if (frames * 1000 < size_t(rate))
        return fail("shorter than a millisecond (" + std::to_string(frames) + " samples at " + std::to_string(rate) +
                    " Hz)");
    clip->samples.resize(frames * size_t(channels));
    if (bits == 16) {
        for (size_t i = 0; i < clip->samples.size(); ++i) clip->samples[i] = int16_t(u16(b, dataAt + 2 * i));
    } else {
        // 8-bit WAV samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255
        // becomes 32512.
        for (size_t i = 0; i < clip->samples.size(); ++i)
            clip->samples[i] = int16_t((int(uint8_t(b[dataAt + i])) - 128) << 8);
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::load(Content& content, const std::string& path) {
    return fromWav(content.readText(path), path);
}

std::string AudioClip::toWav() const {
    std::string b;
    uint32_t dataLen = uint32_t(samples.size() * 2);
    b.reserve(44 + dataLen);
    b += "RIFF";
    // The RIFF size leaves out its own first 8 bytes, hence 36 of the 44 header bytes plus the
    // samples.
    put32(b, 36 + dataLen);
    b += "WAVEfmt ";
    put32(b, 16);
    put16(b, 1);
    put16(b, uint16_t(channels));
    put32(b, uint32_t(sampleRate));
    // Bytes per second: 22050 Hz mono gives 44100.
    put32(b, uint32_t(sampleRate * channels * 2));
    put16(b, uint16_t(channels * 2));
    put16(b, 16);
    b += "data";
    put32(b, dataLen);
    for (int16_t s : samples) put16(b, uint16_t(s));
    return b;
}

}  // namespace rb
