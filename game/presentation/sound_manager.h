#pragma once
// Plays the game's sound effects by operation; every operation plays a fixed
// entry of the clip list on one of the manager's sources, unless muted.
#include <memory>

#include "engine/runtime/behaviour.h"
#include "game/presentation/sound_list.h"

namespace rb {

class Registry;
class AudioSource;

class SoundManager : public Component {
public:
    static Ref<SoundManager> instance;

    bool muted = false;
    Ref<AudioSource> effectsSource;
    Ref<AudioSource> footstepSource;
    Ref<AudioSource> musicSource;
    std::shared_ptr<SoundList> soundList;

private:
    int m_footstepTurn = 1;

public:
    Ref<AudioSource> timerSource;

    void awake() override;
    void start() override;

    void playGunshot();
    void playRecoil();
    void playFootstep();
    void playUnlocked();
    void playFinishSound();
    void playDeath();
    void playEvilLaugh();
    void playRifleShot();
    void playSmash();
    void playBatHit();
    void startTimerTicking();
    void stopTimerTicking();

    static void registerType(Registry& r);

private:
    void play(const char* op, AudioSource& source, int entry);
};

}  // namespace rb
