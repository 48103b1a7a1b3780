// What a level may leave out or must not set: Gunsinscene left out takes the
// spot guns, TotalLevels left out counts the build list, a key's television
// set in the file is kept and its rest point set in the file is refused, and
// the match controller's enemies and a shooter's player take only characters
// of their side.
#include "engine/platform/preferences.h"
#include "engine/runtime/scene_manager.h"
#include "engine/scene/content.h"
#include "game/flow/level_manager.h"
#include "game/flow/match_controller.h"
#include "game/world/level_key.h"
#include "game/world/television.h"
#include "tests/game/game_test_support.h"
#include "tests/game/scratch_content.h"

namespace rb::test {

// Each test writes small scene files into a scratch content folder, loads them through the real
// scene manager and then looks at the live components, the preferences or the loader's last error.
// SetUp lays down a base of three numbered levels that share one level asset. Tests either load
// those or use enter() to write and load a scene of their own, which need not be in the build
// list.
class LevelForms : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The asset names no TotalLevels, so tests that leave it alone exercise the count taken
        // from the build list.
        folder.write("assets/levels.json", R"({"type": "LevelAsset"})");
        // Four scenes but three levels: Home does not count, as the message expected in the
        // TotalLevels test shows.
        folder.write("build.json", R"({"scenes": ["Home", "Level1", "Level2", "Level3"]})");
        for (const char* level : {"Level1", "Level2", "Level3"})
            folder.write(std::string("scenes/") + level + ".json", R"({"objects": [{"name": "LevelManager",
                "components": [{"type": "LevelManager", "Leveldata": {"asset": "assets/levels.json"}}]}]})");
        // The root has to point at the scratch folder before the build list is read, or the list
        // would not be the one written above.
        engine->content().setRoot(folder.root());
        engine->content().loadBuildList();
    }
    // `objects` is pasted in as it is, so it must be a whole JSON array with its brackets. False
    // means the scene was refused, and lastError() then holds the reason. A name used again
    // replaces the earlier file, which lets a loop run its cases through one scene name.
    bool enter(const std::string& name, const std::string& objects) {
        folder.write("scenes/" + name + ".json", "{\"objects\": " + objects + "}");
        return engine->scenes().loadNow(name);
    }
    ScratchContent folder;
};

TEST_F(LevelForms, GunsInSceneLeftOutTakesTheSpotGunsAndAGivenListIsKept) {
    struct Case {
        const char* what;
        // A fragment spliced in behind the `spotguns` list of the same component, hence the
        // leading comma; empty leaves the field out altogether.
        const char* gunsInScene;
        std::vector<std::string> expected;
    } cases[] = {
        {"left out", "", {"Gun1", "Gun2"}},
        {"given", R"(, "Gunsinscene": [{"ref": "Gun2"}])", {"Gun2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(enter("Guns", std::string(R"([
            {"name": "Player", "components": [{"type": "Player"}]},
            {"name": "Gun1", "active": false}, {"name": "Gun2", "active": false},
            {"name": "GameManager", "components": [{"type": "Eventmanager"},
              {"type": "Gamemanager", "spotguns": [{"ref": "Gun1"}, {"ref": "Gun2"}])") +
                                      c.gunsInScene + "}]}]"))
            << engine->scenes().lastError();
        // Read straight after the load without a step, so the list must already be filled by then.
        // Comparing vectors also pins the order: Gun1 before Gun2, as in `spotguns`.
        std::vector<std::string> names;
        for (auto& g : MatchController::instance->gunsInScene) names.push_back(g->name());
        EXPECT_EQ(names, c.expected);
    }
}

TEST_F(LevelForms, WithoutTotalLevelsContinuingCountsTheLevelsOfTheBuildList) {
    struct Case {
        // With three levels in the list, 1 and 2 go up by one and 3 wraps to 1.
        int from, to;
    } cases[] = {{1, 2}, {2, 3}, {3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        engine->prefs().setInt("lvl", c.from);
        ASSERT_TRUE(engine->scenes().loadNow("Level" + std::to_string(c.from)));
        step();
        LevelManager::instance->loadNextLevel();
        // Checked without another step: the new number is stored during the call itself, before
        // the next scene is in place.
        EXPECT_EQ(pref("lvl"), c.to);
    }
    EXPECT_FALSE(logged("TotalLevels is"));
}

TEST_F(LevelForms, AGivenTotalLevelsThatIsNotTheBuildListsIsSaidWhenALevelBegins) {
    // Replaces the asset from SetUp. This has to happen before the first scene load so that Level1
    // picks up the count of 2.
    folder.write("assets/levels.json", R"({"type": "LevelAsset", "TotalLevels": 2})");
    ASSERT_TRUE(engine->scenes().loadNow("Level1"));
    step();
    EXPECT_TRUE(logged("LevelAsset TotalLevels is 2 but the build list holds 3 levels"));
}

TEST_F(LevelForms, AKeysTelevisionFromTheFileIsKeptAndItsRestPointIsRefused) {
    // Two objects of the same kind make the cases distinguishable: the named key asks for TV2,
    // while a key left to find its own gets TV1. The fragment has no brackets because two scenes
    // below build on it.
    const std::string tvs = R"(
        {"name": "GameManager", "components": [{"type": "Gamemanager"}]},
        {"name": "TV1", "components": [{"type": "Television"}]},
        {"name": "TV2", "components": [{"type": "Television"}]})";
    ASSERT_TRUE(enter("Keys", "[" + tvs + R"(,
        {"name": "Named", "components": [{"type": "Key", "television": {"ref": "TV2"}}]},
        {"name": "Found", "components": [{"type": "Key"}]}])"))
        << engine->scenes().lastError();
    step();
    Scene& s = *engine->activeScene();
    EXPECT_EQ(s.findByName("Named")->getComponent<LevelKey>()->television.get(),
              s.findByName("TV2")->getComponent<Television>());
    EXPECT_EQ(s.findByName("Found")->getComponent<LevelKey>()->television.get(),
              s.findByName("TV1")->getComponent<Television>());

    // The rest of this scene is the same cast that loaded above, so the refusal comes from
    // `target`. The message must name object, component and field so that a designer can find the
    // entry.
    EXPECT_FALSE(enter("Bad", "[" + tvs + R"(, {"name": "K", "components": [{"type": "Key", "target": [0, 1, 0]}]}])"));
    EXPECT_NE(
        engine->scenes().lastError().find("object 'K', component Key, field 'target': 'target' is not set in a scene"),
        std::string::npos)
        << engine->scenes().lastError();
}

TEST_F(LevelForms, ReferencesToCharactersTakeOnlyTheirSide) {
    // Ends in a comma because each case adds one more object behind it. Enemy and Cover carry
    // different component types, yet the `enemies` field accepts both.
    const std::string cast = R"(
        {"name": "Player", "tag": "player", "components": [{"type": "Player"}]},
        {"name": "Enemy", "tag": "enemy", "components": [{"type": "EnemyV2"}]},
        {"name": "Cover", "tag": "enemy", "components": [{"type": "E"}]},)";
    struct Case {
        const char* what;
        const char* object;
        bool loads;
    } cases[] = {
        {"an enemy listed as an enemy", R"({"name": "GM", "components": [{"type": "Gamemanager", "enemies": [{"ref": "Enemy"}]}]})", true},
        {"the player listed as an enemy", R"({"name": "GM", "components": [{"type": "Gamemanager", "enemies": [{"ref": "Player"}]}]})", false},
        {"an older kind listed as an enemy", R"({"name": "GM", "components": [{"type": "Gamemanager", "enemies": [{"ref": "Cover"}]}]})", true},
        {"the player as the shooter's player", R"({"name": "S", "components": [{"type": "Shooting", "player": {"ref": "Player"}}]})", true},
        {"an enemy as the shooter's player", R"({"name": "S", "components": [{"type": "Shooting", "player": {"ref": "Enemy"}}]})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool loaded = enter("Cast", "[" + cast + c.object + "]");
        EXPECT_EQ(loaded, c.loads) << engine->scenes().lastError();
        // A refused case must fail for the type of the referenced object; a scene rejected for
        // another reason, such as broken JSON, does not pass.
        if (!c.loads) {
            EXPECT_NE(engine->scenes().lastError().find("has no component of the field's type"), std::string::npos)
                << engine->scenes().lastError();
        }
    }
}

}  // namespace rb::test
