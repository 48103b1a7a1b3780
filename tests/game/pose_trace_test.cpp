// --trace-poses: the headless runner writes where every character stands and
// faces, at the asked rate of game time, and nothing of the kind without it.
#include <gmock/gmock.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/runner.h"
#include "tests/engine/test_support.h"

namespace rb::test {
namespace {

std::vector<nlohmann::json> run(double hz, const std::string& script) {
    std::vector<std::string> lines;  // outlives the engine, whose end still writes records
    std::vector<nlohmann::json> poses;
    {
        Engine engine;
        RunOptions opt;
        opt.headless = opt.quiet = opt.prefsInMemory = opt.seedGiven = true;
        opt.seed = 3;
        opt.scene = "Level3";  // the player and two enemies
        opt.seconds = 2.0;
        opt.tracePoses = hz;
        opt.content = sourceDir() + "/content";
        std::string error;
        EXPECT_TRUE(setupEngine(engine, opt, error)) << error;
        engine.trace().setHook([&](const std::string& l) { lines.push_back(l); });
        std::vector<InputCommand> input;
        EXPECT_TRUE(parseInputScript(script, input, error)) << error;
        EXPECT_EQ(runHeadless(engine, opt, input), 0);
    }
    for (auto& l : lines) {
        auto j = nlohmann::json::parse(l);
        if (j["kind"] == "pose") poses.push_back(j);
    }
    return poses;
}

TEST(PoseTrace, EveryCharacterAtTheAskedRateWithPositionAndHeading) {
    // Up on the stick walks the player along world -x: a heading of -90 degrees.
    auto poses = run(5, "0.5 joystick 0 1\n");
    std::map<std::string, std::vector<nlohmann::json>> byObject;
    for (auto& p : poses) byObject[p["object"].get<std::string>()].push_back(p);
    ASSERT_TRUE(byObject.count("Player"));
    EXPECT_GE(byObject.size(), 3u) << "the player and the level's enemies";
    for (auto& [name, list] : byObject) {
        // Samples at 0, 0.2, ... 2.0 s of game time.
        EXPECT_GE(list.size(), 10u) << name;
        EXPECT_LE(list.size(), 11u) << name;
        for (size_t i = 1; i < list.size(); ++i)
            EXPECT_NEAR(list[i]["t"].get<double>() - list[i - 1]["t"].get<double>(), 0.2, 0.02) << name;
        EXPECT_EQ(list.front()["pos"].size(), 3u);
    }
    const auto& player = byObject["Player"];
    EXPECT_LT(player.back()["pos"][0].get<double>(), player.front()["pos"][0].get<double>() - 1.0);
    EXPECT_NEAR(player.back()["yaw"].get<double>(), -90.0, 2.0);
}

TEST(PoseTrace, OffByDefault) { EXPECT_THAT(run(0, "0.5 joystick 0 1\n"), ::testing::IsEmpty()); }

}  // namespace
}  // namespace rb::test
