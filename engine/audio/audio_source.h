#pragma once
// Plays clips on its object. One-shots overlap freely; play() runs the
// source's own clip (looping if `loop`), which stops when the object is
// deactivated or the component disabled.
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/core/component.h"

namespace rb {

class Registry;

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1.f;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;

    void playOneShot(const AudioClip& clip, float volumeScale = 1.f);
    void play();
    void stop();  // the own clip and every one-shot of this source
    bool isPlaying() const;
    int oneShotCount() const { return m_oneShots; }  // one-shots started so far

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    static void registerType(Registry& r);

private:
    AudioDevice* device() const;
    VoiceId m_voice = 0;
    std::vector<VoiceId> m_shots;
    int m_oneShots = 0;
};

}  // namespace rb
