#pragma once
// Game tests: the engine fixture plus helpers to enter scene files under a
// content folder of the test's choice, and the one check for "this run logged
// no error": EXPECT_THAT(errors(), IsEmpty()), which lists the lines if not.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/platform/preferences.h"
#include "engine/runtime/scene_manager.h"
#include "engine/scene/content.h"
#include "engine/scene/load_context.h"
#include "engine/scene/scene_loader.h"
#include "tests/engine/test_support.h"
#include "tests/support/logged_errors.h"

namespace rb::test {

using ::testing::IsEmpty;

class GameTest : public EngineTest {
protected:
    // Points the engine at tests/data/<folder> (or content/ when empty) and reads its build list.
    void useContent(const std::string& folder) {
        engine->content().setRoot(folder.empty() ? sourceDir() + "/content" : sourceDir() + "/tests/data/" + folder);
        engine->content().loadBuildList();
    }
    // Enters the scene file `file` under the scene name `name` (build index from the list).
    void enterAs(const std::string& file, const std::string& name) {
        int index = engine->content().buildIndexOf(name);
        engine->replaceScene(readSceneFile(*engine, "scenes/" + file + ".json", name, index));
    }
    std::string activeScene() const { return engine->scenes().activeSceneName(); }
    int pref(const std::string& key) const { return engine->prefs().getInt(key, -999); }
    // The lines logged so far that mean something went wrong, whatever the test is about.
    std::vector<std::string> errors() const { return loggedErrors(trace); }
};

// A test on the shipped content; enter() loads a scene of it and takes a step.
class ShippedGameTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        useContent("");
    }
    void enter(const std::string& scene) {
        ASSERT_TRUE(engine->scenes().loadNow(scene)) << engine->scenes().lastError();
        step();
    }
};

}  // namespace rb::test
