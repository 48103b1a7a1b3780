/*
 * Turns cues, events and named operations into clips played on a few audio sources. Effects go
 * through the private play(), which looks up a fixed entry of the shared clip list, traces it and
 * plays it once. Music is kept apart as a small state: m_wantMusic says whether the level should
 * have it, m_musicOn whether it is running, and update() brings the two into line with the mute
 * flag. start() must run with the EventHub in place, since it subscribes there.
 */
#include "game/presentation/sound_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/platform/preferences.h"
#include "engine/runtime/engine.h"
#include "engine/scene/type_builder.h"
#include "game/flow/event_hub.h"
#include "game/shared/instance.h"

namespace rb {

Ref<SoundManager> SoundManager::instance = instanceSlot<SoundManager>("SoundManager._instance");

void SoundManager::awake() {
    instance = this;
    // The same object is also set as the SoundCues instance, so code that knows only that
    // interface reaches this manager.
    SoundCues::instance = this;
}

// Muting is left to the operation called. A cue without a case here plays nothing, so a new one
// needs its own line.
void SoundManager::play(SoundCue cue) {
    switch (cue) {
        case SoundCue::Gunshot: playGunshot(); break;
        case SoundCue::RifleShot: playRifleShot(); break;
        case SoundCue::Recoil: playRecoil(); break;
        case SoundCue::Unlocked: playUnlocked(); break;
        case SoundCue::Death: playDeath(); break;
        case SoundCue::Smash: playSmash(); break;
        case SoundCue::BatHit: playBatHit(); break;
        case SoundCue::ShotgunBlast: playShotgunBlast(); break;
        case SoundCue::Throw: playThrow(); break;
    }
}

void SoundManager::start() {
    EventHub& ev = *EventHub::instance;
    ev.playerGotGun.subscribe(this, [this] { playRecoil(); });
    ev.playerGotRifle.subscribe(this, [this] { playRecoil(); });
    ev.gameFinished.subscribe(this, [this] { playEvilLaugh(); });
    ev.playerDied.subscribe(this, [this] { playEvilLaugh(); });
    // The win has a jingle of its own; the loop makes way for it.
    ev.gameFinished.subscribe(this, [this] {
        // Cleared along with the stop: if it stayed true, the next update() would find the music
        // wanted but not running and start it again.
        m_wantMusic = false;
        stopMusic();
    });

    Preferences& prefs = engine().prefs();
    // With no saved choice, sound is on: 1 means audible and 0 muted. Any other value leaves
    // `muted` as it was.
    if (!prefs.hasKey("vol")) prefs.setInt("vol", 1);
    int vol = prefs.getInt("vol");
    if (vol == 1) muted = false;
    else if (vol == 0) muted = true;
    m_wantMusic = musicLoopSource.get() != nullptr && soundList != nullptr;
    if (!muted) startMusic();
}

// The settings toggle writes `muted`; the music follows it here.
void SoundManager::update() {
    // Muting leaves m_wantMusic alone, which is how the loop comes back when sound is turned on
    // again before the win.
    if (muted && m_musicOn) stopMusic();
    else if (!muted && !m_musicOn && m_wantMusic) startMusic();
}

const AudioClip* SoundManager::clipAt(int entry) const {
    // A null list is a missing reference, as in play(); the start-up's call
    // logs it once and the level goes on without music.
    const SoundList& list = require(soundList.get(), "sounds");
    // The cast turns a negative entry into a huge one, so it is refused too. A list of 13 clips
    // holds entries 0..12: it has the music loop but no jingle.
    if (size_t(entry) >= list.clips.size()) return nullptr;  // an older list without music
    return list.clips[size_t(entry)].get();
}

void SoundManager::startMusic() {
    // m_musicOn makes a second call harmless: the loop is not started over while it runs.
    if (muted || m_musicOn || !musicLoopSource) return;
    const AudioClip* loop = clipAt(kMusicEntry);
    if (!loop) return;
    AudioSource& source = *musicLoopSource;
    source.clip = soundList->clips[size_t(kMusicEntry)];
    source.loop = true;
    source.play();
    m_musicOn = true;
    engine().trace().sound("playmusic", kMusicEntry);
}

void SoundManager::stopMusic() {
    // Does nothing when no loop is running, so the trace gets one "stopmusic" for each start that
    // is ended.
    if (!m_musicOn) return;
    m_musicOn = false;
    if (musicLoopSource) musicLoopSource->stop();
    engine().trace().sound("stopmusic", -1);
}

void SoundManager::playWinJingle() {
    // Asks clipAt() first because play() throws on an absent entry, and a list may end before the
    // jingle.
    if (muted || !clipAt(kJingleEntry)) return;
    play("winjingle", *musicSource, kJingleEntry);
}

// Callers test `muted` before coming here, so a muted game neither traces the sound nor throws for
// a missing clip.
void SoundManager::play(const char* op, AudioSource& source, int entry) {
    // A list too short is refused when it is loaded; a null one is a missing reference.
    if (!soundList || size_t(entry) >= soundList->clips.size()) throwMissing("SoundList", "sounds");
    const std::shared_ptr<AudioClip>& clip = soundList->clips[size_t(entry)];
    if (!clip) throwMissing("AudioClip", "sounds");
    engine().trace().sound(op, entry);
    source.playOneShot(*clip);
}

void SoundManager::playGunshot() {
    // The numbers here and below are positions in the clip list: reordering the list changes which
    // sound each operation makes.
    if (!muted) play("gunshot", *effectsSource, 0);
}
void SoundManager::playRecoil() {
    if (!muted) play("recoil", *effectsSource, 1);
}
void SoundManager::playUnlocked() {
    if (!muted) play("unlockedsfx", *effectsSource, 4);
}
void SoundManager::playFinishSound() {
    if (!muted) play("gamefinishsound", *musicSource, 5);
}
void SoundManager::playDeath() {
    if (!muted) play("dead", *effectsSource, 6);
}
void SoundManager::playEvilLaugh() {
    if (!muted) play("evilLaugh", *effectsSource, 7);
}
void SoundManager::playRifleShot() {
    if (!muted) play("smjshot", *effectsSource, 8);
}
void SoundManager::playBatHit() {
    if (!muted) play("batsfx", *effectsSource, 11);
}

void SoundManager::playShotgunBlast() {
    // Load-time checking covers entries 0..11 only, so this entry and the throw's are looked up
    // first and skipped when absent.
    if (!muted && clipAt(kShotgunEntry)) play("shotgunsfx", *effectsSource, kShotgunEntry);
}
void SoundManager::playThrow() {
    if (!muted && clipAt(kThrowEntry)) play("throwsfx", *effectsSource, kThrowEntry);
}

void SoundManager::playFootstep() {
    if (muted) return;
    // Alternates two clips: the turn starts at 1, giving entries 2, 3, 2, 3. Muted steps return
    // above and do not use up a turn.
    if (m_footstepTurn == 1) {
        play("footstep", *footstepSource, 2);
        m_footstepTurn = 0;
    } else if (m_footstepTurn == 0) {
        play("footstep", *footstepSource, 3);
        m_footstepTurn = 1;
    }
}

void SoundManager::playSmash() {
    // Drawn before the mute test, so muting does not change how many numbers are taken from the
    // engine's random source.
    int entry = engine().random().range(9, 11);
    if (!muted) play("chairsfx", *effectsSource, entry);
}

// The ticking is a looping source on an object of its own: it sounds while
// that object is active.
void SoundManager::startTimerTicking() {
    if (muted) return;
    timerSource->object().setActive(true);
    engine().trace().sound("starttimer", -1);
}

// Has no mute test, so ticking that began before the sound was muted can still be ended.
void SoundManager::stopTimerTicking() { timerSource->object().setActive(false); }

namespace {

// The sound operations play fixed entries 0..11: a shorter list would only
// fail later, from inside whatever hook plays the missing entry.
std::string holdsEveryEntry(const SoundList& list) {
    // An empty result means the list is long enough; otherwise the text gives the reason, ending
    // in "got 10" for ten clips. Entries from 12 up are not demanded.
    if (list.clips.size() >= size_t(kSoundEntries)) return {};
    return "\"sounds\" needs " + std::to_string(kSoundEntries) + " clips (entries 0.." +
           std::to_string(kSoundEntries - 1) + " are fixed by the sound operations), got " +
           std::to_string(list.clips.size());
}

}  // namespace

void SoundList::registerType(Registry& r) {
    assetType<SoundList>(r, "soundSc").field("sounds", &SoundList::clips).check(holdsEveryEntry);
}

void SoundManager::registerType(Registry& r) {
    TypeBuilder<SoundManager>(r, "SoundManager")
        .needs({"sounds", "sfxsource", "footstepSource"})
        .field("mute", &SoundManager::muted)
        .field("sfxsource", &SoundManager::effectsSource)
        .field("footstepSource", &SoundManager::footstepSource)
        .field("musicsource", &SoundManager::musicSource)
        .field("sounds", &SoundManager::soundList)
        .field("timersource", &SoundManager::timerSource)
        .field("musicloopsource", &SoundManager::musicLoopSource)
        .op("gunshot", &SoundManager::playGunshot)
        .op("recoil", &SoundManager::playRecoil)
        .op("footstep", &SoundManager::playFootstep)
        .op("unlockedsfx", &SoundManager::playUnlocked)
        .op("gamefinishsound", &SoundManager::playFinishSound)
        .op("dead", &SoundManager::playDeath)
        .op("evilLaugh", &SoundManager::playEvilLaugh)
        .op("smjshot", &SoundManager::playRifleShot)
        .op("chairsfx", &SoundManager::playSmash)
        .op("batsfx", &SoundManager::playBatHit)
        .op("shotgunsfx", &SoundManager::playShotgunBlast)
        .op("throwsfx", &SoundManager::playThrow)
        .op("starttimer", &SoundManager::startTimerTicking)
        .op("stoptimer", &SoundManager::stopTimerTicking)
        .op("playmusic", &SoundManager::startMusic)
        .op("stopmusic", &SoundManager::stopMusic)
        .op("winjingle", &SoundManager::playWinJingle);
}

}  // namespace rb
