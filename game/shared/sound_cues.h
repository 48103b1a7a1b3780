#pragma once
// The sounds the rules of the game ask for. The sound manager (presentation)
// plays them; the folders below it reach it only through this slot, named
// "SoundManager._instance" as the manager itself is.
#include "engine/core/component.h"
#include "game/shared/instance.h"

namespace rb {

enum class SoundCue { Gunshot, RifleShot, Recoil, Unlocked, Death, Smash, BatHit, ShotgunBlast, Throw };

class SoundCues : public Component {
public:
    static inline Ref<SoundCues> instance = instanceSlot<SoundCues>("SoundManager._instance");

    virtual void play(SoundCue cue) = 0;
    virtual void stopTimerTicking() = 0;
};

}  // namespace rb
