#pragma once
// The ordered clip list the sound operations play from (entries 0..11 are fixed).
#include <memory>
#include <vector>

namespace rb {

class AudioClip;
class Registry;

// Entries 0..kSoundEntries-1 of a list are played by the sound operations.
constexpr int kSoundEntries = 12;

// Registered with the SoundManager that plays from it.
struct SoundList {
    std::vector<std::shared_ptr<AudioClip>> clips;

    static void registerType(Registry& r);
};

}  // namespace rb
