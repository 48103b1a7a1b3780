// Level progression through real scene files: the entry scene, continuing,
// retrying, test mode and damaged preferences.
#include "engine/platform/preferences.h"
#include "engine/runtime/scene_manager.h"
#include "game/flow/level_manager.h"
#include "engine/core/services.h"
#include "tests/game/game_test_support.h"

namespace rb::test {

// Drives the level manager through the "flow" scenes by setting the "lvl" preference, loading a
// scene and stepping frames. The manager acts on the first frame after a load, so tests step once
// before calling it. It changes the preference at once but the scene some frames later, which is
// why the stored number and the active scene are checked at different moments.
class LevelManagerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        useContent("flow");
    }
    // Looked up anew at each call because a scene load replaces the instance; a scene with a
    // manager must be loaded first.
    LevelManager& manager() { return *LevelManager::instance; }
};

TEST_F(LevelManagerTest, FirstRunStoresLevelOneAndHomeLoadsIt) {
    ASSERT_TRUE(engine->scenes().loadNow("Home"));
    EXPECT_FALSE(engine->prefs().hasKey("lvl"));
    step();  // first frame: "lvl" created, load requested
    EXPECT_EQ(pref("lvl"), 1);
    EXPECT_EQ(activeScene(), "Home");  // asynchronous: Home runs on for a frame
    step(2);
    EXPECT_EQ(activeScene(), "Level1");
    EXPECT_EQ(traced({"\"kind\":\"scene\"", "\"Level1\"", "\"index\":1"}).size(), 1u);
    EXPECT_EQ(manager().currentLevel, 1);
}

TEST_F(LevelManagerTest, HomeLoadsTheStoredLevel) {
    engine->prefs().setInt("lvl", 4);
    ASSERT_TRUE(engine->scenes().loadNow("Home"));
    step(3);
    EXPECT_EQ(activeScene(), "Level4");
}

TEST_F(LevelManagerTest, ContinuingAdvancesAndWrapsAfterTheLastLevel) {
    struct Case {
        int stored, expected;
    } cases[] = {{1, 2}, {4, 5}, {5, 1}, {7, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        engine->prefs().setInt("lvl", c.stored);
        ASSERT_TRUE(engine->scenes().loadNow("Level2"));
        step();
        manager().loadNextLevel();
        EXPECT_EQ(pref("lvl"), c.expected);
        step(3);
        EXPECT_EQ(activeScene(), "Level" + std::to_string(c.expected));
    }
}

TEST_F(LevelManagerTest, ZeroLevelsAlwaysContinueToOneAndNoCountDoesNothing) {
    // With a count of zero, level 1 is already past the end, so continuing gives 1 again instead
    // of 2.
    engine->prefs().setInt("lvl", 1);
    enterAs("ZeroCount", "Level1");
    step();
    manager().loadNextLevel();
    EXPECT_EQ(pref("lvl"), 1);
    // Lets the requested load finish before the second half sets up its own preference and scene.
    step(3);

    engine->prefs().setInt("lvl", 2);
    enterAs("NoCount", "Level2");
    step();
    manager().loadNextLevel();
    // Three frames are enough for a requested load to show in the tests above, so an unchanged
    // scene here means none was requested.
    step(3);
    EXPECT_EQ(pref("lvl"), 2);
    EXPECT_EQ(activeScene(), "Level2");
}

TEST_F(LevelManagerTest, TestModeForcesItsLevelAtEveryBegin) {
    engine->prefs().setInt("lvl", 1);
    enterAs("HomeTestMode", "Home");
    step();
    // The forced 3 replaces the stored 1 on the first frame, and Home then loads Level3 from it.
    EXPECT_EQ(pref("lvl"), 3);
    step(2);
    EXPECT_EQ(activeScene(), "Level3");
    // Continuing from a test-mode scene goes on from the forced level.
    enterAs("HomeTestMode", "Level3");
    step();
    EXPECT_EQ(pref("lvl"), 3);
    manager().loadNextLevel();
    EXPECT_EQ(pref("lvl"), 4);
}

TEST_F(LevelManagerTest, RetryReloadsTheActiveSceneEvenWhenNotTheStoredLevel) {
    engine->prefs().setInt("lvl", 2);
    ASSERT_TRUE(engine->scenes().loadNow("Level5"));
    step();
    manager().retry();
    step();
    EXPECT_EQ(activeScene(), "Level5");
    // The scene name is the same before and after, so the second load record is what proves the
    // reload.
    EXPECT_EQ(traced({"\"kind\":\"scene\"", "\"Level5\""}).size(), 2u);
    EXPECT_EQ(pref("lvl"), 2);
}

TEST_F(LevelManagerTest, OpeningALevelDirectlyLoadsNothing) {
    ASSERT_TRUE(engine->scenes().loadNow("Level3"));
    step(5);
    EXPECT_EQ(activeScene(), "Level3");
    // The manager still creates the missing preference, but a level scene does not go on to load
    // the stored level as Home does.
    EXPECT_EQ(pref("lvl"), 1);
}

TEST_F(LevelManagerTest, DamagedStoredLevelLoadsLevelOneAndSaysWhy) {
    // Zero, a negative, the first number past the five levels and one far beyond.
    for (int stored : {0, -3, 6, 1000}) {
        SCOPED_TRACE("stored " + std::to_string(stored));
        // Keeps a message from an earlier value from satisfying the log check of this one.
        trace.clear();
        engine->prefs().setInt("lvl", stored);
        ASSERT_TRUE(engine->scenes().loadNow("Home"));
        step(3);
        EXPECT_EQ(activeScene(), "Level1");
        EXPECT_TRUE(logged("names no level scene"));
        EXPECT_EQ(pref("lvl"), 1);
    }
}

TEST_F(LevelManagerTest, FirstManagerStaysPublishedAndTheSdkStartsOnce) {
    enterAs("TwoManagers", "Level1");
    step();
    EXPECT_EQ(LevelManager::instance->object().name(), "First");
    EXPECT_TRUE(engine->services().social->isInitialized());
    // Two managers began in this scene, yet the start was made once.
    EXPECT_EQ(engine->services().social->initCalls(), 1);
    // A new scene's manager finds the SDK running and does not start it again.
    ASSERT_TRUE(engine->scenes().loadNow("Level2"));
    step();
    EXPECT_EQ(engine->services().social->initCalls(), 1);
    // The first manager keeps its place within its own scene; after a load the new scene's manager
    // takes over.
    EXPECT_EQ(LevelManager::instance->object().scene().name(), "Level2");
}

}  // namespace rb::test
