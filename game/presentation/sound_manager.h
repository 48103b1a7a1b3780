#pragma once
// Plays the game's sound effects by operation; every operation plays a fixed
// entry of the clip list on one of the manager's sources, unless muted.
// Besides the effects it runs the level's music: a loop (entry 12) on its own
// source from level begin until the win, following the mute flag, and the
// win jingle (entry 13) when the level-finish panel shows.
#include <memory>

#include "engine/runtime/behaviour.h"
#include "game/presentation/sound_list.h"
#include "game/shared/sound_cues.h"

namespace rb {

class Registry;
class AudioSource;

class SoundManager : public SoundCues {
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
    Ref<AudioSource> musicLoopSource;  // optional: a level without it has no music

    static constexpr int kMusicEntry = 12;
    static constexpr int kJingleEntry = 13;
    // The newer kinds' sounds; a list without them leaves those kinds silent.
    static constexpr int kShotgunEntry = 14;
    static constexpr int kThrowEntry = 15;

    void awake() override;
    void start() override;
    void update() override;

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
    void playShotgunBlast();
    void playThrow();
    void startTimerTicking();
    void stopTimerTicking() override;
    // The rules' cues, each the operation of its name.
    void play(SoundCue cue) override;
    void startMusic();
    void stopMusic();
    void playWinJingle();
    bool musicPlaying() const { return m_musicOn; }

    static void registerType(Registry& r);

private:
    void play(const char* op, AudioSource& source, int entry);
    const AudioClip* clipAt(int entry) const;
    bool m_wantMusic = false;  // from level begin until the win
    bool m_musicOn = false;
};

}  // namespace rb
