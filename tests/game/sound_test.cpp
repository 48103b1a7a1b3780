// Sound operations: their clip entries and sources, muting from "vol", the
// alternating footstep and the timer's looping source; and the player's
// footsteps in a shipped level: alternating strides while running, silence
// standing.
#include <filesystem>
#include <fstream>

#include "engine/core/services.h"
#include "engine/platform/preferences.h"
#include "engine/runtime/scene_manager.h"
#include "engine/scene/content.h"
#include "engine/scene/load_context.h"
#include "tests/game/level_fixture.h"

namespace rb::test {

// Checks SoundManager from outside, through three kinds of evidence: the "sound" records in the
// trace, the one-shot counts of its audio sources, and the logged errors. Most tests call build()
// and step() first, so that the manager has started before an operation is called or an event
// raised. Whatever must be in place at the start, such as the stored "vol" or the beforeWake hook,
// is set ahead of build(). Two tests differ: one loads a clip list from a temporary directory, the
// other steers the player through a loaded level.
class SoundTest : public LevelFixture {};

TEST_F(SoundTest, FirstRunTurnsSoundOnAndEveryOperationPlaysItsEntry) {
    build();
    step();
    EXPECT_EQ(pref("vol"), 1);
    EXPECT_FALSE(sound->muted);
    struct Case {
        void (SoundManager::*op)();
        const char* name;
        int clip;
    } cases[] = {
        {&SoundManager::playGunshot, "gunshot", 0},      {&SoundManager::playRecoil, "recoil", 1},
        {&SoundManager::playUnlocked, "unlockedsfx", 4}, {&SoundManager::playFinishSound, "gamefinishsound", 5},
        {&SoundManager::playDeath, "dead", 6},           {&SoundManager::playEvilLaugh, "evilLaugh", 7},
        {&SoundManager::playRifleShot, "smjshot", 8},    {&SoundManager::playBatHit, "batsfx", 11}};
    for (const Case& c : cases) {
        (sound->*c.op)();
        // The closing brace ends the number, so a search for clip 1 cannot be met by clip 10 or
        // 11. It also means that "clip" has to be the last field of the record.
        EXPECT_EQ(count({"\"kind\":\"sound\"", std::string("\"op\":\"") + c.name + "\"",
                         "\"clip\":" + std::to_string(c.clip) + "}"}),
                  1)
            << c.name;
    }
    // The eight calls above split seven to the effects source and one to the music source. The
    // counts are read before playSmash, so they cover the table alone.
    EXPECT_EQ(sound->effectsSource->oneShotCount(), 7);  // one-shots overlap
    EXPECT_EQ(sound->musicSource->oneShotCount(), 1);
    sound->playSmash();
    auto chair = traced({"\"op\":\"chairsfx\""});
    ASSERT_EQ(chair.size(), 1u);
    // Entries 9 and 10 are both accepted for a smash, so this check does not depend on which one
    // was picked.
    EXPECT_TRUE(chair[0].find("\"clip\":9") != std::string::npos || chair[0].find("\"clip\":10") != std::string::npos);
}

TEST_F(SoundTest, StoredMuteSilencesEveryOperation) {
    // Stored before build() so that the manager finds it when it starts; writing it afterwards
    // would not test the start.
    engine->prefs().setInt("vol", 0);
    build();
    step();
    EXPECT_TRUE(sound->muted);
    // All these operations share one signature, which lets the braced list deduce a single
    // pointer-to-member type. An operation with a parameter or another overload would not fit in
    // it.
    for (auto op : {&SoundManager::playGunshot, &SoundManager::playRecoil, &SoundManager::playFootstep,
                    &SoundManager::playUnlocked, &SoundManager::playFinishSound, &SoundManager::playDeath,
                    &SoundManager::playEvilLaugh, &SoundManager::playRifleShot, &SoundManager::playSmash,
                    &SoundManager::playBatHit, &SoundManager::startTimerTicking})
        (sound->*op)();
    EXPECT_EQ(count({"\"kind\":\"sound\""}), 0);
    EXPECT_EQ(sound->effectsSource->oneShotCount(), 0);
    // Starting the ticking shows as an active object rather than as a one-shot, so the two counts
    // above would not prove it silent.
    EXPECT_FALSE(sound->timerSource->object().activeSelf());
}

TEST_F(SoundTest, OddStoredVolumeKeepsTheSceneSetting) {
    engine->prefs().setInt("vol", 5);
    // 5 is neither of the values used elsewhere, 0 for muted and 1 for on. Starting from true
    // separates "left alone" from "switched on", since a first run ends with muted false.
    beforeWake = [this] { sound->muted = true; };
    build();
    step();
    EXPECT_TRUE(sound->muted);
    EXPECT_EQ(pref("vol"), 5);
}

TEST_F(SoundTest, FootstepsAlternateStartingWithEntryTwo) {
    build();
    step();
    // Four calls make two full rounds, so the return from entry 3 to entry 2 is checked as well as
    // the first change.
    for (int i = 0; i < 4; ++i) sound->playFootstep();
    auto steps = traced({"\"op\":\"footstep\""});
    ASSERT_EQ(steps.size(), 4u);
    const char* clips[] = {"\"clip\":2", "\"clip\":3", "\"clip\":2", "\"clip\":3"};
    for (int i = 0; i < 4; ++i) EXPECT_NE(steps[size_t(i)].find(clips[i]), std::string::npos) << i;
    EXPECT_EQ(sound->footstepSource->oneShotCount(), 4);
}

TEST_F(SoundTest, MutingWhileTheTimerTicksLeavesItUntilStopped) {
    build();
    step();
    sound->startTimerTicking();
    EXPECT_TRUE(sound->timerSource->object().activeSelf());
    sound->muted = true;
    // Ten frames give any per-frame reaction to the flag time to show. Only the explicit stop
    // below ends the ticking.
    step(10);
    EXPECT_TRUE(sound->timerSource->object().activeSelf());
    sound->stopTimerTicking();
    EXPECT_FALSE(sound->timerSource->object().activeSelf());
}

TEST_F(SoundTest, PickUpsRecoilAndTheEndsOfALevelLaugh) {
    build();
    step();
    events->playerGotGun.raise();
    events->playerGotRifle.raise();
    events->playerDied.raise();
    events->gameFinished.raise();
    // Two pick-up events give two recoils, and the death and the finish together give two laughs.
    EXPECT_EQ(sounds("recoil"), 2);
    EXPECT_EQ(sounds("evilLaugh"), 2);
}

TEST_F(SoundTest, AnEmptyClipEntryIsAMissingReferenceNotACrash) {
    build();
    step();
    sound->soundList->clips[6].reset();
    // Seven entries leave indexes 0 to 6. playDeath uses entry 6, which is present but empty,
    // while playBatHit uses entry 11, which is now past the end.
    sound->soundList->clips.resize(7);
    // Scheduled with the manager as owner instead of called directly, so the error arises inside
    // an engine hook. The zero delays let both calls run in the single step below, on which the
    // count of one relies.
    engine->scheduler().after(sound, 0.f, [this] { sound->playDeath(); });
    engine->scheduler().after(sound, 0.f, [this] { sound->playBatHit(); });
    step();
    // Both are missing references, the entry past the end too: no library
    // exception escapes from inside the hook. The same error of the same
    // object, field and hook twice in one frame is written once.
    EXPECT_EQ(count({"NullReferenceException", "SoundManager"}), 1);
    EXPECT_FALSE(logged("range_check"));
    EXPECT_FALSE(logged("Exception in SoundManager"));
    EXPECT_EQ(count({"\"kind\":\"sound\""}), 0);
}

TEST_F(SoundTest, NoSoundListIsAMissingReferenceAndTheLevelGoesOn) {
    build();
    step();
    sound->soundList = nullptr;  // what "sounds": null in a scene gives
    engine->scheduler().after(sound, 0.f, [this] { sound->playDeath(); });
    engine->scheduler().after(sound, 0.f, [this] { sound->playFootstep(); });
    bool later = false;
    // A third callback shows that the scheduler still runs after two failed ones. Its delay puts
    // it behind them, and six frames leave it time to fire.
    engine->scheduler().after(sound, 0.05f, [&later] { later = true; });
    step(6);
    // Both calls meet it; the same error within a second is written once.
    EXPECT_EQ(count({"NullReferenceException", "sounds"}), 1);
    EXPECT_EQ(count({"\"kind\":\"sound\""}), 0);
    EXPECT_TRUE(later);  // the level goes on
}

// "sounds": null in a level with a music loop: the start-up's music meets the
// missing list as every operation does, once, and the level plays on silent.
TEST_F(SoundTest, NoSoundListAtTheStartOfALevelWithMusicIsAMissingReference) {
    beforeWake = [this] {
        sound->musicLoopSource = &child(*managers, "Music").addComponent<AudioSource>();
        sound->soundList = nullptr;
    };
    build();
    bool later = false;
    engine->scheduler().after(sound, 1.f, [&later] { later = true; });
    step(90);
    EXPECT_EQ(count({"NullReferenceException", "sounds"}), 1);
    EXPECT_EQ(count({"\"kind\":\"sound\""}), 0);
    EXPECT_FALSE(sound->musicLoopSource->isPlaying());
    EXPECT_TRUE(later);
}

// Every operation plays a fixed entry, so a list too short for entry 11 is
// refused when it is read, naming the file and the field.
TEST_F(SoundTest, SoundListShorterThanItsTwelveEntriesIsRefusedAtLoad) {
    namespace fs = std::filesystem;
    // The process id keeps test runs that go on side by side out of each other's directory.
    fs::path dir = fs::temp_directory_path() / ("rb_sounds_" + std::to_string(::getpid()));
    fs::create_directories(dir / "assets");
    std::ofstream(dir / "assets/short.json") << R"({"type": "soundSc", "sounds": [null, null, null]})";
    // With the root moved here, the relative path given to load() finds the short list, and the
    // message can be checked for that same path.
    engine->content().setRoot(dir.string());
    try {
        engine->content().load<SoundList>("assets/short.json");
        // ADD_FAILURE records the failure and carries on, so the directory is still removed below;
        // FAIL would return from the test at once.
        ADD_FAILURE() << "loaded";
    } catch (const LoadError& e) {
        EXPECT_NE(std::string(e.what()).find("assets/short.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("\"sounds\" needs 12 clips"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("got 3"), std::string::npos) << e.what();
    }
    fs::remove_all(dir);
}

TEST_F(SoundTest, RunningPlaysAlternatingStridesAndStandingIsSilent) {
    ASSERT_TRUE(engine->scenes().loadNow("Level1")) << engine->scenes().lastError();
    step(5);
    engine->services().input.joystick = {0.f, 1.f};
    runSeconds(1.0);
    auto strides = traced({"\"kind\":\"sound\"", "\"op\":\"footstep\""});
    ASSERT_GE(strides.size(), 3u);
    EXPECT_NE(strides[0].find("\"clip\":2"), std::string::npos);
    EXPECT_NE(strides[1].find("\"clip\":3"), std::string::npos);
    EXPECT_NE(strides[2].find("\"clip\":2"), std::string::npos);
    engine->services().input.joystick = {0.3f, 0.f};  // turns without moving
    size_t before = strides.size();
    runSeconds(1.0);
    EXPECT_EQ(traced({"\"kind\":\"sound\"", "\"op\":\"footstep\""}).size(), before);
    // Running on after the last kill: the strides stop with the win.
    engine->services().input.joystick = {0.f, 1.f};
    runSeconds(0.5);
    const size_t running = traced({"\"kind\":\"sound\"", "\"op\":\"footstep\""}).size();
    ASSERT_GT(running, before);
    EventHub::instance->gameFinished.raise();
    runSeconds(1.0);
    EXPECT_EQ(traced({"\"kind\":\"sound\"", "\"op\":\"footstep\""}).size(), running);
}

}  // namespace rb::test
