#pragma once
// A sound loaded from a WAV file of the content folder: 16-bit PCM samples
// (8-bit files are widened), interleaved by channel.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rb {

class Content;

class AudioClip {
public:
    std::string name;  // content path
    int sampleRate = 22050;
    int channels = 1;
    std::vector<int16_t> samples;

    size_t frames() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
    float duration() const { return sampleRate > 0 ? float(frames()) / float(sampleRate) : 0.f; }
    uint64_t id() const { return m_id; }  // unique per loaded clip, for device caches

    // Parses WAV bytes; throws LoadError naming `name` on anything it cannot play.
    static std::shared_ptr<AudioClip> fromWav(const std::string& bytes, const std::string& name);
    static std::shared_ptr<AudioClip> load(Content& content, const std::string& path);
    // The clip as a canonical PCM WAV file (for devices that decode files).
    std::string toWav() const;

    AudioClip();

private:
    uint64_t m_id;
};

}  // namespace rb
