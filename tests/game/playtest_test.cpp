// Headless runs of the shipped levels with a scripted joystick: the trace of
// each run shows guns taken, shots, deaths and the end of the level.
//
// The scripts in tests/data/playtest/ were recorded by the playtest bot's
// goal-seeking stick (tools/playbot/bot.h: fetch a gun, walk up to the
// nearest enemy, let the ring do the shooting). To record them again after a change of the levels or of
// the game rules, run
//     build/rb_game_tests --gtest_also_run_disabled_tests --gtest_filter='*RecordPlaytests*'
// A run with the same seed and script repeats exactly. After its script the
// stick rests and the run goes on until the level is won or lost, so a change
// elsewhere in the game still ends each level one way or the other.
#include <gmock/gmock.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/input_script.h"
#include "app/runner.h"
#include "tests/engine/test_support.h"
#include "tests/support/logged_errors.h"
#include "tools/playbot/bot.h"

namespace rb::test {

namespace {

constexpr uint64_t kSeed = 7;
constexpr double kSeconds = 150.0;  // the longest recording
constexpr double kLimit = 240.0;    // the longest replay
const char* const kLevels[] = {"Level1", "Level2", "Level3"};

std::string scriptPath(const std::string& level) { return sourceDir() + "/tests/data/playtest/" + level + ".input"; }

RunOptions options(const std::string& level) {
    RunOptions opt;
    opt.headless = true;
    opt.quiet = true;
    opt.seed = kSeed;
    opt.seedGiven = true;
    opt.prefsInMemory = true;
    opt.scene = level;
    opt.content = sourceDir() + "/content";
    return opt;
}

// Whether the records from `seen` on hold the end of the level; moves `seen` on.
bool ended(const std::vector<std::string>& trace, size_t& seen) {
    bool end = false;
    for (; seen < trace.size(); ++seen) {
        const std::string& l = trace[seen];
        end = end || l.find("\"name\":\"Gamefinish\"") != std::string::npos ||
              l.find("\"name\":\"playerDies\"") != std::string::npos;
    }
    return end;
}

}  // namespace

TEST(Playtest, DISABLED_RecordPlaytests) {
    for (const char* level : kLevels) {
        std::vector<std::string> trace;  // outlives the engine, whose end still writes records
        Engine engine;
        RunOptions opt = options(level);
        std::string error;
        ASSERT_TRUE(setupEngine(engine, opt, error)) << error;
        engine.trace().setHook([&](const std::string& l) { trace.push_back(l); });
        ASSERT_TRUE(engine.scenes().loadNow(level));
        std::ostringstream out;
        out << "# " << level << ": recorded by the playtest bot (tests/game/playtest_test.cpp), seed " << kSeed << "\n";
        vec2 last(0.f);
        double endAt = kSeconds;
        size_t seen = 0;
        const float dt = 1.f / 60.f;
        for (long f = 0; engine.time().unscaledTime < endAt; ++f) {
            if (f % 6 == 0) {
                vec2 s = playbot::goalSeekingStick(engine);
                if (s != last) {
                    // Rounded down, so the replay applies it in this same frame.
                    out << formatInputCommand({InputCommand::Joystick,
                                               std::floor(engine.time().unscaledTime * 10000.0) / 10000.0,
                                               s,
                                               {}})
                        << "\n";
                    last = s;
                    engine.services().input.joystick = s;
                }
            }
            engine.frame(dt);
            if (endAt == kSeconds && ended(trace, seen)) endAt = engine.time().unscaledTime + 3.0;
        }
        // The stick rests after the recording; a replay goes on until the level ends.
        out << formatInputCommand({InputCommand::Joystick, std::floor(endAt * 100.0) / 100.0, vec2(0.f), {}}) << "\n";
        std::ofstream(scriptPath(level)) << out.str();
    }
}

class PlaytestRun : public ::testing::TestWithParam<const char*> {};

TEST_P(PlaytestRun, TraceShowsPickupsShotsDeathsAndTheEnd) {
    const std::string level = GetParam();
    std::ifstream in(scriptPath(level));
    ASSERT_TRUE(in) << scriptPath(level);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<InputCommand> input;
    std::string error;
    ASSERT_TRUE(parseInputScript(text.str(), input, error)) << error;

    // The headless loop of the runner; after the script the stick rests, and
    // the run stops a second after the level is won or lost.
    std::vector<std::string> lines;  // outlives the engine, whose end still writes records
    Engine engine;
    RunOptions opt = options(level);
    ASSERT_TRUE(setupEngine(engine, opt, error)) << error;
    engine.trace().setHook([&](const std::string& l) { lines.push_back(l); });
    ASSERT_TRUE(engine.scenes().loadNow(level));
    InputPlayer player(input);
    double stopAt = kLimit;
    size_t seen = 0;
    while (engine.time().unscaledTime < stopAt) {
        if (!player.apply(engine, engine.time().unscaledTime)) break;
        engine.frame(1.f / 60.f);
        if (stopAt == kLimit && ended(lines, seen)) stopAt = engine.time().unscaledTime + 1.0;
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
    int playerTook = count({"\"kind\":\"event\"", "\"name\":\"player_havethe_gun\""}) +
                     count({"\"kind\":\"event\"", "\"name\":\"player_rifle\""});
    int enemyTook = count({"\"kind\":\"active\"", "Enemy", "/Gun\",\"value\":true"}) +
                    count({"\"kind\":\"active\"", "Enemy", "/Rifle\",\"value\":true"});
    int shots = count({"\"kind\":\"spawn\"", "templates/bullet.json"}) +
                count({"\"kind\":\"spawn\"", "templates/rifle_projectile.json"});
    int deaths = count({"\"kind\":\"spawn\"", "Ragdoll"});
    int won = count({"\"kind\":\"event\"", "\"name\":\"Gamefinish\""});
    int lost = count({"\"kind\":\"event\"", "\"name\":\"playerDies\""});
    EXPECT_GT(playerTook + enemyTook, 0);
    EXPECT_GT(shots, 0);
    EXPECT_GT(deaths, 0);
    EXPECT_EQ(won + lost, 1);
    EXPECT_THAT(loggedErrors(lines), ::testing::IsEmpty());
    std::printf("%s: player took %d, enemies took %d, shots %d, deaths %d, %s\n", level.c_str(), playerTook, enemyTook,
                shots, deaths,
                won    ? "Gamefinish"
                : lost ? "playerDies"
                       : "no end");
}

INSTANTIATE_TEST_SUITE_P(Levels, PlaytestRun, ::testing::ValuesIn(kLevels),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace rb::test
