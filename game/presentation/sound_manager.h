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
    static Ref<SoundManager> _instance;

    bool mute = false;
    Ref<AudioSource> sfxsource;
    Ref<AudioSource> footstepSource;
    Ref<AudioSource> musicsource;
    std::shared_ptr<SoundList> sounds;

private:
    int x = 1;

public:
    Ref<AudioSource> timersource;

    void awake() override;
    void start() override;

    void gunshot();
    void recoil();
    void footstep();
    void unlockedsfx();
    void gamefinishsound();
    void dead();
    void evilLaugh();
    void smjshot();
    void chairsfx();
    void batsfx();
    void starttimer();
    void stoptimer();

    static void registerType(Registry& r);

private:
    void play(const char* op, AudioSource& source, int entry);
};

}  // namespace rb
