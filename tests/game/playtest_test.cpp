// Headless runs of every level of the build list with a scripted joystick:
// each recorded run wins its level, and the trace shows guns taken, shots,
// deaths and the end of the level. A player who only starts the level and
// then stands still wins none of them.
//
// The scripts in tests/data/playtest/ were recorded by the playtest bot's
// goal-seeking stick (tools/playbot/bot.h: take the key when one lies about,
// fetch the nearest weapon, walk up to the nearest enemy: with a gun let the
// ring do the shooting, with a bat or furniture walk into him). To record
// a new level's, or again after a change of the levels or of the game rules, run
//     build/rb_game_tests --gtest_also_run_disabled_tests --gtest_filter='*RecordPlaytests*'
// It records the levels whose recording is missing or no longer wins
// (RB_RECORD_ALL=1: every level), trying seeds from 7 on until the bot wins,
// and writes the seed into the script's first line. The levels are those of
// the build list when the tests run. A run with the same seed and script repeats exactly.
// After its script the stick rests and the run goes on until the level is won
// or lost.
// The table of many runs per level is the playtest bot's (build/rb_playbot,
// docs/playtesting.md).
#include <gmock/gmock.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/services.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/scene_manager.h"
#include "game/flow/match_controller.h"
#include "tests/game/playtest_support.h"
#include "tests/support/logged_errors.h"
#include "tools/playbot/bot.h"

namespace rb::test {

namespace {

constexpr uint64_t kFirstSeed = 7;
constexpr double kSeconds = 150.0;  // the longest recording
constexpr double kLimit = 240.0;    // the longest replay
constexpr float kStep = 1.f / 60.f;

enum class End { None, Won, Lost };

// How the records from `seen` on end the level, if they do; moves `seen` on.
End ended(const std::vector<std::string>& trace, size_t& seen) {
    End end = End::None;
    for (; seen < trace.size(); ++seen) {
        const std::string& l = trace[seen];
        if (end != End::None) continue;
        if (l.find("\"name\":\"Gamefinish\"") != std::string::npos) end = End::Won;
        if (l.find("\"name\":\"playerDies\"") != std::string::npos) end = End::Lost;
    }
    return end;
}

// One run of a level: `stick` is asked every 0.1 s of game time; ends at the
// level's end or at `seconds`. Returns the end and its time.
template <class Stick>
std::pair<End, double> play(const std::string& level, uint64_t seed, double seconds, Stick&& stick,
                            std::vector<std::string>* log = nullptr) {
    std::vector<std::string> trace;  // outlives the engine, whose end still writes records
    Engine engine;
    RunOptions opt = playtestOptions(level, seed);
    std::string error;
    if (!setupEngine(engine, opt, error)) return {End::None, 0.0};
    engine.trace().setHook([&](const std::string& l) { trace.push_back(l); });
    if (!engine.scenes().loadNow(level)) return {End::None, 0.0};
    size_t seen = 0;
    for (long f = 0; engine.time().unscaledTime < seconds; ++f) {
        if (f % 6 == 0) engine.services().input.joystick = stick(engine);
        engine.frame(kStep);
        if (End e = ended(trace, seen); e != End::None) {
            if (log) *log = trace;
            return {e, engine.time().unscaledTime};
        }
    }
    if (log) *log = trace;
    return {End::None, seconds};
}

}  // namespace

namespace {

// What a replay of a level's recorded playtest showed. After the script the
// stick rests, and the run stops a second after the level is won or lost.
struct Replay {
    bool read = false;  // the recording is there and the level loads
    std::string error;
    int playerTook = 0, attacks = 0, deaths = 0, won = 0, lost = 0;
    size_t enemiesLeft = 0;
    std::vector<std::string> errors;  // logged
    bool wins() const { return read && won == 1 && lost == 0 && enemiesLeft == 0 && errors.empty(); }
};

Replay replay(const std::string& level) {
    Replay r;
    std::vector<InputCommand> input;
    uint64_t seed = 0;
    if (!readPlaytest(level, input, seed, r.error)) return r;
    std::vector<std::string> lines;  // outlives the engine, whose end still writes records
    {
        Engine engine;
        RunOptions opt = playtestOptions(level, seed);
        if (!setupEngine(engine, opt, r.error)) return r;
        engine.trace().setHook([&](const std::string& l) { lines.push_back(l); });
        if (!engine.scenes().loadNow(level)) {
            r.error = engine.scenes().lastError();
            return r;
        }
        r.read = true;
        InputPlayer player(input);
        double stopAt = kLimit;
        size_t seen = 0;
        while (engine.time().unscaledTime < stopAt) {
            if (!player.apply(engine, engine.time().unscaledTime)) break;
            engine.frame(kStep);
            if (stopAt == kLimit && ended(lines, seen) != End::None) stopAt = engine.time().unscaledTime + 1.0;
        }
        r.enemiesLeft = MatchController::instance ? MatchController::instance->enemies.size() : 1;
    }
    auto count = [&](std::initializer_list<std::string> parts) {
        int n = 0;
        for (auto& l : lines) {
            bool all = true;
            for (auto& p : parts) all = all && l.find(p) != std::string::npos;
            n += all;
        }
        return n;
    };
    // A weapon or a piece of furniture shows in the player's hand.
    r.playerTook = count({"\"kind\":\"active\"", "\"object\":\"Player/Hand/", "\"value\":true"});
    r.attacks = count({"\"kind\":\"spawn\"", "templates/bullet.json"}) +
                count({"\"kind\":\"spawn\"", "templates/rifle_projectile.json"}) +
                count({"\"kind\":\"anim\"", "\"object\":\"Player\"", "attack\""});
    r.deaths = count({"\"kind\":\"spawn\"", "Ragdoll"});
    r.won = count({"\"kind\":\"event\"", "\"name\":\"Gamefinish\""});
    r.lost = count({"\"kind\":\"event\"", "\"name\":\"playerDies\""});
    r.errors = loggedErrors(lines);
    return r;
}

// The level's recorded playtest, replayed: it must win the level.
void replayWins(const std::string& level) {
    const Replay r = replay(level);
    ASSERT_TRUE(r.read) << r.error;
    EXPECT_GT(r.playerTook, 0);
    EXPECT_GT(r.attacks, 0);
    EXPECT_GT(r.deaths, 0);
    EXPECT_EQ(r.won, 1) << level << ": the recorded run no longer wins; record the playtests again";
    EXPECT_EQ(r.lost, 0);
    EXPECT_EQ(r.enemiesLeft, 0u);
    EXPECT_THAT(r.errors, ::testing::IsEmpty());
    std::printf("%s: took %d, attacks %d, deaths %d, %s\n", level.c_str(), r.playerTook, r.attacks, r.deaths,
                r.won    ? "Gamefinish"
                : r.lost ? "playerDies"
                         : "no end");
}

}  // namespace

// Records the levels whose recording is missing or no longer wins (all of
// them with RB_RECORD_ALL=1), so that a level added to the build list gets
// its recording and the others keep theirs.
TEST(Playtest, DISABLED_RecordPlaytests) {
    const bool all = std::getenv("RB_RECORD_ALL") && std::string(std::getenv("RB_RECORD_ALL")) == "1";
    for (const std::string& level : campaignLevels()) {
        if (!all && replay(level).wins()) {
            std::printf("%s: its recording still wins, kept\n", level.c_str());
            continue;
        }
        bool written = false;
        for (uint64_t seed = kFirstSeed; seed < kFirstSeed + 40 && !written; ++seed) {
            std::ostringstream out;
            out << "# " << level << ": recorded by the playtest bot (tests/game/playtest_test.cpp), seed " << seed
                << "\n";
            vec2 last(-9.f);
            double endAt = kSeconds;
            auto recordingBot = [&](Engine& engine) {
                vec2 s = playbot::goalSeekingStick(engine);
                if (s != last) {
                    // Rounded down, so the replay applies it in this same frame.
                    out << formatInputCommand({InputCommand::Joystick,
                                               std::floor(engine.time().unscaledTime * 10000.0) / 10000.0,
                                               s,
                                               {}})
                        << "\n";
                    last = s;
                }
                return s;
            };
            auto [end, at] = play(level, seed, kSeconds, recordingBot);
            if (end != End::Won) continue;
            endAt = at + 3.0;
            // The stick rests after the recording; a replay goes on until the level ends.
            out << formatInputCommand({InputCommand::Joystick, std::floor(endAt * 100.0) / 100.0, vec2(0.f), {}})
                << "\n";
            std::ofstream(playtestScriptPath(level)) << out.str();
            std::printf("%s: won with seed %llu at %.1f s\n", level.c_str(), (unsigned long long)seed, at);
            written = true;
        }
        EXPECT_TRUE(written) << level << ": the bot won with none of the seeds tried";
    }
}


// Every level of the build list, read when the test runs: a level added to
// the list is played without building the tests anew.
TEST(PlaytestRun, EveryLevelsRecordedRunWinsIt) {
    ASSERT_FALSE(campaignLevels().empty());
    for (const std::string& level : campaignLevels()) {
        SCOPED_TRACE(level);
        replayWins(level);
    }
}

// The first level teaches: a player who only pushes the stick about at random
// (a new direction every 0.4 to 2 s) wins it in at least a third of the runs.
TEST(RandomPlay, WinsTheFirstLevelInAtLeastAThirdOfTheRuns) {
    const std::string first = campaignLevels().empty() ? "" : campaignLevels().front();
    ASSERT_EQ(first, "Level1");
    const int runs = 9;
    int won = 0;
    for (int i = 0; i < runs; ++i) {
        playbot::RandomStick finger(2000 + uint64_t(i));
        auto [end, at] =
            play(first, 2000 + uint64_t(i), 120.0, [&](Engine& e) { return finger.at(e.time().unscaledTime); });
        won += end == End::Won;
    }
    EXPECT_GE(won * 3, runs) << won << " of " << runs << " random runs won " << first;
}

// Starting the level (a short push) and then standing still never wins: a
// level has to be played. The enemies fetch weapons and come for the player.
TEST(StandingStill, WinsNoLevelInTwoMinutes) {
    for (const std::string& level : campaignLevels()) {
        auto [end, at] = play(level, kFirstSeed, 120.0, [](Engine& engine) {
            return engine.time().unscaledTime < 0.1 ? vec2(0.f, 0.3f) : vec2(0.f);
        });
        EXPECT_NE(end, End::Won) << level << " was won by standing still at " << at << " s";
    }
}

// The level starts with the first push: before it nothing hostile happens.
// Left untouched for 30 s, no level is lost, no enemy takes a step and no gun
// appears.
// Every level of the build list, read when the test runs.
void untouched(const std::string& level) {
    std::vector<std::string> lines;
    Engine engine;
    std::string error;
    RunOptions opt = playtestOptions(level, kFirstSeed);
    ASSERT_TRUE(setupEngine(engine, opt, error)) << error;
    engine.trace().setHook([&](const std::string& l) { lines.push_back(l); });
    ASSERT_TRUE(engine.scenes().loadNow(level));
    engine.frame(kStep);
    std::vector<std::pair<Ref<Character>, vec3>> start;
    for (const Ref<Character>& e : MatchController::instance->enemies) start.push_back({e, e->transform().position()});
    ASSERT_FALSE(start.empty());
    float farthest = 0.f;
    std::string who;
    while (engine.time().unscaledTime < 30.0) {
        engine.frame(kStep);
        for (auto& [e, at] : start) {
            ASSERT_TRUE(e) << e.fieldName() << " is gone";
            const float moved = glm::length(e->transform().position() - at);
            if (moved > farthest) farthest = moved, who = e->object().name();
        }
    }
    EXPECT_LT(farthest, 0.01f) << level << ": " << who << " moved " << farthest << " m";
    auto seen = [&](const char* what) {
        for (auto& l : lines)
            if (l.find(what) != std::string::npos) return true;
        return false;
    };
    EXPECT_FALSE(seen("\"name\":\"playerDies\"")) << level;
    EXPECT_FALSE(seen("\"name\":\"Gamestart\"")) << level;
    EXPECT_FALSE(seen("\"name\":\"onGunSpawn\"")) << level;
    EXPECT_TRUE(MatchController::instance && !MatchController::instance->started());
    EXPECT_THAT(loggedErrors(lines), ::testing::IsEmpty());
}

TEST(Untouched, NoEnemyMovesAndNothingIsLostInThirtySeconds) {
    ASSERT_FALSE(campaignLevels().empty());
    for (const std::string& level : campaignLevels()) {
        SCOPED_TRACE(level);
        untouched(level);
    }
}

}  // namespace rb::test
