// The shipped content: the entry scene and every level of the build list
// load, begin without errors and start on the first push; every scene file
// that ships plays its first seconds cleanly, the stick pushed (the level
// starts) and let go; the headless runner enters level 1 from "Home" on a
// fresh preferences file.
#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/runner.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/enemies/enemy_controller.h"
#include "game/flow/match_controller.h"
#include "game/player/player_controller.h"
#include "tests/game/game_test_support.h"

namespace rb::test {
namespace fs = std::filesystem;

class ShippedLevels : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        useContent("");
    }
};

TEST_F(ShippedLevels, BuildListHoldsHomeAndTheCountedLevels) {
    const auto& list = engine->content().buildList();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0], "Home");
    Json levels = engine->content().readJson("assets/levels.json");
    EXPECT_EQ(levels["TotalLevels"].get<int>(), int(list.size()) - 1);
}

TEST_F(ShippedLevels, EveryLevelBeginsCleanlyAndStartsOnTheFirstPush) {
    for (size_t i = 1; i < engine->content().buildList().size(); ++i) {
        const std::string name = engine->content().buildList()[i];
        SCOPED_TRACE(name);
        trace.clear();
        engine->services().input.joystick = vec2(0.f);
        ASSERT_TRUE(engine->scenes().loadNow(name)) << engine->scenes().lastError();
        step(30);
        ASSERT_TRUE(MatchController::instance);
        ASSERT_TRUE(PlayerController::instance);
        EXPECT_GE(MatchController::instance->enemies.size(), 2u);
        EXPECT_LE(MatchController::instance->enemies.size(), 4u);
        EXPECT_FALSE(MatchController::instance->spotGuns.empty());
        const vec3 from = PlayerController::instance->transform().position();
        engine->services().input.joystick = vec2(0.f, 1.f);
        runSeconds(1.5);
        // Up on the stick walks towards -x; every level has room for a few steps.
        vec3 moved = PlayerController::instance->transform().position() - from;
        EXPECT_LT(moved.x, -1.f);
        EXPECT_NEAR(moved.y, 0.f, 0.05f);
        EXPECT_EQ(traced({"\"kind\":\"event\"", "\"Gamestart\""}).size(), 1u);
        EXPECT_EQ(traced({"\"kind\":\"event\"", "\"onGunSpawn\""}).size(), 1u);
        EXPECT_EQ(traced({"\"kind\":\"sound\"", "\"unlockedsfx\""}).size(), 1u);
        EXPECT_THAT(errors(), IsEmpty());
    }
}

TEST_F(ShippedLevels, EveryEnemyHasAWalkToThePlayer) {
    for (size_t i = 1; i < engine->content().buildList().size(); ++i) {
        const std::string name = engine->content().buildList()[i];
        SCOPED_TRACE(name);
        ASSERT_TRUE(engine->scenes().loadNow(name));
        step(2);
        const vec3 target = PlayerController::instance->transform().position();
        for (auto& enemy : MatchController::instance->enemies) {
            NavMeshAgent& agent = *enemy->navAgent;
            ASSERT_TRUE(agent.isOnNavMesh()) << enemy->object().name();
            EXPECT_TRUE(agent.setDestination(target));
            step();
            auto corners = agent.pathCorners();
            ASSERT_FALSE(corners.empty()) << enemy->object().name();
            EXPECT_LT(glm::distance(vec2(corners.back().x, corners.back().z), vec2(target.x, target.z)), 0.3f)
                << enemy->object().name();
        }
    }
}

namespace {

std::vector<std::string> shippedScenes() {
    std::vector<std::string> names;
    for (const auto& f : fs::directory_iterator(sourceDir() + "/content/scenes"))
        if (f.path().extension() == ".json") names.push_back(f.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class ShippedScene : public GameTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(ShippedScene, LoadsAndPlaysItsFirstSecondsWithoutAnError) {
    useContent("");
    ASSERT_TRUE(engine->scenes().loadNow(GetParam())) << engine->scenes().lastError();
    engine->services().input.joystick = vec2(0.3f, 0.8f);
    runSeconds(1.0);
    engine->services().input.joystick = vec2(0.f);
    runSeconds(5.0);
    EXPECT_THAT(errors(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Content, ShippedScene, ::testing::ValuesIn(shippedScenes()),
                         [](const auto& info) { return info.param; });

}  // namespace

TEST(HeadlessRun, FreshPreferencesStartAtHomeAndEnterLevelOne) {
    fs::path dir = fs::temp_directory_path() / ("rb_run_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    Engine engine;
    RunOptions opt;
    opt.headless = true;
    opt.seconds = 3;
    opt.quiet = true;
    opt.content = sourceDir() + "/content";
    opt.prefs = (dir / "prefs.json").string();
    opt.trace = (dir / "trace.jsonl").string();
    std::string error;
    ASSERT_TRUE(setupEngine(engine, opt, error)) << error;
    ASSERT_EQ(runHeadless(engine, opt, {}), 0);

    std::ifstream in(opt.trace);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_NE(lines[0].find("\"kind\":\"scene\",\"name\":\"Home\",\"index\":0"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("\"kind\":\"prefs\",\"key\":\"lvl\",\"value\":1"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("\"kind\":\"scene\",\"name\":\"Level1\",\"index\":1"), std::string::npos) << lines[2];
    std::ifstream prefs(opt.prefs);
    std::stringstream text;
    text << prefs.rdbuf();
    EXPECT_NE(text.str().find("\"lvl\""), std::string::npos);
    fs::remove_all(dir);
}

}  // namespace rb::test
