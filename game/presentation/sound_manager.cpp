#include "game/presentation/sound_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/platform/preferences.h"
#include "engine/scene/type_builder.h"
#include "game/flow/event_hub.h"
#include "game/shared/instance.h"

namespace rb {

Ref<SoundManager> SoundManager::_instance = instanceSlot<SoundManager>("SoundManager._instance");

void SoundManager::awake() { _instance = this; }

void SoundManager::start() {
    EventHub& ev = *EventHub::_instance;
    ev.player_havethe_gun.subscribe(this, [this] { recoil(); });
    ev.player_rifle.subscribe(this, [this] { recoil(); });
    ev.Gamefinish.subscribe(this, [this] { evilLaugh(); });
    ev.playerDies.subscribe(this, [this] { evilLaugh(); });

    Preferences& prefs = engine().prefs();
    if (!prefs.hasKey("vol")) prefs.setInt("vol", 1);
    int vol = prefs.getInt("vol");
    if (vol == 1) mute = false;
    else if (vol == 0) mute = true;
}

void SoundManager::play(const char* op, AudioSource& source, int entry) {
    const std::shared_ptr<AudioClip>& clip = sounds->sounds.at(size_t(entry));
    if (!clip) throwMissing("AudioClip", "sounds");
    engine().trace().sound(op, entry);
    source.playOneShot(*clip);
}

void SoundManager::gunshot() {
    if (!mute) play("gunshot", *sfxsource, 0);
}
void SoundManager::recoil() {
    if (!mute) play("recoil", *sfxsource, 1);
}
void SoundManager::unlockedsfx() {
    if (!mute) play("unlockedsfx", *sfxsource, 4);
}
void SoundManager::gamefinishsound() {
    if (!mute) play("gamefinishsound", *musicsource, 5);
}
void SoundManager::dead() {
    if (!mute) play("dead", *sfxsource, 6);
}
void SoundManager::evilLaugh() {
    if (!mute) play("evilLaugh", *sfxsource, 7);
}
void SoundManager::smjshot() {
    if (!mute) play("smjshot", *sfxsource, 8);
}
void SoundManager::batsfx() {
    if (!mute) play("batsfx", *sfxsource, 11);
}

void SoundManager::footstep() {
    if (mute) return;
    if (x == 1) {
        play("footstep", *footstepSource, 2);
        x = 0;
    } else if (x == 0) {
        play("footstep", *footstepSource, 3);
        x = 1;
    }
}

void SoundManager::chairsfx() {
    int entry = engine().random().range(9, 11);
    if (!mute) play("chairsfx", *sfxsource, entry);
}

// The ticking is a looping source on an object of its own: it sounds while
// that object is active.
void SoundManager::starttimer() {
    if (mute) return;
    timersource->object().setActive(true);
    engine().trace().sound("starttimer", -1);
}

void SoundManager::stoptimer() { timersource->object().setActive(false); }

void SoundList::registerType(Registry& r) { assetType<SoundList>(r, "soundSc").field("sounds", &SoundList::sounds); }

void LegacySoundList::registerType(Registry& r) {
    assetType<LegacySoundList>(r, "soundsAsset").field("sounds", &LegacySoundList::sounds);
}

void SoundManager::registerType(Registry& r) {
    TypeBuilder<SoundManager>(r, "SoundManager")
        .field("mute", &SoundManager::mute)
        .field("sfxsource", &SoundManager::sfxsource)
        .field("footstepSource", &SoundManager::footstepSource)
        .field("musicsource", &SoundManager::musicsource)
        .field("sounds", &SoundManager::sounds)
        .field("timersource", &SoundManager::timersource)
        .op("gunshot", &SoundManager::gunshot)
        .op("recoil", &SoundManager::recoil)
        .op("footstep", &SoundManager::footstep)
        .op("unlockedsfx", &SoundManager::unlockedsfx)
        .op("gamefinishsound", &SoundManager::gamefinishsound)
        .op("dead", &SoundManager::dead)
        .op("evilLaugh", &SoundManager::evilLaugh)
        .op("smjshot", &SoundManager::smjshot)
        .op("chairsfx", &SoundManager::chairsfx)
        .op("batsfx", &SoundManager::batsfx)
        .op("starttimer", &SoundManager::starttimer)
        .op("stoptimer", &SoundManager::stoptimer);
}

}  // namespace rb
