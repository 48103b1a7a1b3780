// The designer's guide (docs/levels.md): its example level, exactly as the
// page prints it, loads with the shipped templates and is won by a player who
// takes the gun and shoots the enemy; and the file order of its objects
// changes nothing but what the guide says it does.
#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/services.h"
#include "engine/runtime/scene_manager.h"
#include "engine/scene/content.h"
#include "tests/game/game_test_support.h"
#include "tests/game/scratch_content.h"
#include "tools/playbot/bot.h"

namespace rb::test {

namespace {

// The last ```json block of the guide: the whole level.
std::string guideExample() {
    std::ifstream in(sourceDir() + "/docs/levels.md");
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    size_t open = text.rfind("```json\n");
    if (open == std::string::npos) return "";
    open += 8;
    size_t close = text.find("\n```", open);
    return text.substr(open, close - open);
}

}  // namespace

class LevelGuide : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        folder.copyShippedKit();
        folder.write("build.json", R"({"scenes": ["Home", "Example"]})");
        useFolder();
    }
    void useFolder() {
        engine->content().setRoot(folder.root());
        engine->content().loadBuildList();
    }
    // Plays `level` (a scene file's text) in a fresh engine with the bot until
    // it is won or lost, or `seconds` have passed; returns the trace.
    std::vector<std::string> play(const std::string& level, double seconds = 90.0) {
        folder.write("scenes/Example.json", level);
        engine.reset();
        trace.clear();
        GameTest::SetUp();
        useFolder();
        EXPECT_TRUE(engine->scenes().loadNow("Example")) << engine->scenes().lastError();
        for (int f = 0; f < int(seconds * 60) && !ended(); ++f) {
            if (f % 6 == 0) engine->services().input.joystick = playbot::goalSeekingStick(*engine);
            step();
        }
        runSeconds(3.0);  // the finish panel shows 2 s after the win
        return trace;
    }
    bool ended() const {
        return !traced({"\"kind\":\"event\"", "Gamefinish"}).empty() ||
               !traced({"\"kind\":\"event\"", "playerDies"}).empty();
    }
    ScratchContent folder;
};

TEST_F(LevelGuide, TheExampleLevelAsPrintedIsWon) {
    const std::string level = guideExample();
    ASSERT_FALSE(level.empty());
    ASSERT_TRUE(nlohmann::json::accept(level)) << level;
    play(level);
    EXPECT_EQ(traced({"\"kind\":\"event\"", "\"name\":\"player_havethe_gun\""}).size(), 1u);
    EXPECT_EQ(traced({"\"kind\":\"event\"", "\"name\":\"Gamefinish\""}).size(), 1u);
    EXPECT_TRUE(traced({"\"kind\":\"event\"", "\"name\":\"playerDies\""}).empty());
    EXPECT_EQ(traced({"\"kind\":\"active\"", "\"object\":\"UI/LevelFinishPanel\",\"value\":true"}).size(), 1u);
    EXPECT_EQ(pref("diamond"), 25);  // the reward the example sets
    EXPECT_THAT(errors(), IsEmpty());
}

// What the guide says of file order: the managers, camera and canvas may come
// before or after the player and the enemies, and the enemy before or after
// the player: components run by type rank and object path, not by their place
// in the file, so the trace is the same record for record.
TEST_F(LevelGuide, TheBaseBlockAndTheEnemyMayComeBeforeOrAfterThePlayer) {
    nlohmann::json base = nlohmann::json::parse(guideExample());
    // The level with the object `name` (or placing template `name`) moved to
    // the front of the file or to its end.
    auto moved = [&](const std::string& name, bool toFront) {
        nlohmann::json level = base;
        auto& objs = level["objects"];
        auto it = std::find_if(objs.begin(), objs.end(), [&](const nlohmann::json& o) {
            return o.value("name", "") == name || o.value("template", "") == name;
        });
        EXPECT_NE(it, objs.end()) << name;
        nlohmann::json o = *it;
        objs.erase(it);
        if (toFront) objs.insert(objs.begin(), o);
        else objs.push_back(o);
        return level.dump();
    };
    const std::vector<std::string> reference = play(base.dump());
    ASSERT_EQ(traced({"\"kind\":\"event\"", "\"name\":\"Gamefinish\""}).size(), 1u);
    struct Case {
        const char* what;
        std::string level;
    } cases[] = {
        {"the base block last, after the enemy", moved("templates/level_base.json", false)},
        {"the base block first, before the player", moved("templates/level_base.json", true)},
        {"the enemy first, before the player", moved("Enemy1", true)},
        {"the player last, after the enemy", moved("Player", false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.level, base.dump());
        const std::vector<std::string> run = play(c.level);
        EXPECT_THAT(errors(), IsEmpty());
        ASSERT_EQ(run.size(), reference.size());
        for (size_t i = 0; i < run.size(); ++i) ASSERT_EQ(run[i], reference[i]) << "record " << i;
    }
}


// The older kinds are enemies of the level like the seed's: the example with
// its enemy swapped for one of them (listed in `enemies` the same way) is won
// by the same player once it is dead, and not before.
TEST_F(LevelGuide, TheExampleWithAnOlderKindIsWonWhenItDies) {
    nlohmann::json cover = {{"name", "CoverSpots"}, {"children", nlohmann::json::array()}};
    for (int i = 0; i < 2; ++i)
        cover["children"].push_back({{"name", "Cover" + std::to_string(i + 1)},
                                     {"position", {-5 + 2 * i, 0, -3}},
                                     {"components", {{{"type", "coverposition"}, {"occupied", false}, {"cover", nullptr}}}}});
    struct Case {
        const char* tmpl;
        nlohmann::json set;
        bool coverSpots;
    } cases[] = {
        {"templates/cover_enemy.json", {{"E", {{"hasweapon", true}, {"Weapon", "gun"}, {"coverpositions", {nullptr, nullptr}}}}}, true},
        {"templates/flee_enemy.json", nlohmann::json::object(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tmpl);
        nlohmann::json level = nlohmann::json::parse(guideExample());
        for (auto& o : level["objects"])
            if (o.value("name", "") == "Enemy1") {
                o["template"] = c.tmpl;
                if (!c.set.empty()) o["set"] = c.set;
            }
        if (c.coverSpots) level["objects"].push_back(cover);
        play(level.dump());
        EXPECT_THAT(errors(), IsEmpty());
        // Its ragdoll comes before the win: the win waits for the death.
        const auto& all = trace;
        auto at = [&](std::initializer_list<const char*> parts) {
            return std::find_if(all.begin(), all.end(), [&](const std::string& line) {
                return std::all_of(parts.begin(), parts.end(),
                                   [&](const char* p) { return line.find(p) != std::string::npos; });
            });
        };
        const auto death = at({"\"kind\":\"spawn\"", "Ragdoll"});
        const auto win = at({"\"kind\":\"event\"", "\"name\":\"Gamefinish\""});
        ASSERT_NE(death, all.end());
        ASSERT_NE(win, all.end());
        EXPECT_LT(death - all.begin(), win - all.begin());
        EXPECT_EQ(traced({"\"kind\":\"event\"", "\"name\":\"Gamefinish\""}).size(), 1u);
        EXPECT_TRUE(traced({"\"kind\":\"event\"", "\"name\":\"playerDies\""}).empty());
        EXPECT_EQ(traced({"\"kind\":\"active\"", "\"object\":\"UI/LevelFinishPanel\",\"value\":true"}).size(), 1u);
    }
}

}  // namespace rb::test
