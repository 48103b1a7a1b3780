// Reading the running scene again while it is written: a change of its file
// or of a template it places is seen and read in, with the camera's view
// kept; a change that breaks the file leaves the scene running.
#include <chrono>
#include <filesystem>

#include "app/scene_reload.h"
#include "engine/camera/camera.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/runtime/scene_manager.h"
#include "tests/game/game_test_support.h"
#include "tests/game/scratch_content.h"

namespace rb::test {

namespace fs = std::filesystem;

class SceneReload : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        folder.write("build.json", R"({"scenes": ["Home", "Room"]})");
        folder.write("templates/crate.json", R"({"name": "Crate", "components": [{"type": "BoxCollider"}]})");
        writeRoom("Crate");
        folder.write("scenes/Home.json", R"({"objects": []})");
        engine->content().setRoot(folder.root());
        engine->content().loadBuildList();
    }
    void writeRoom(const std::string& crateName) {
        folder.write("scenes/Room.json", R"({"objects": [
            {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
            {"name": "Rig", "components": [{"type": "VirtualCamera"}]},
            {"template": "templates/crate.json", "name": ")" + crateName + R"("}]})");
    }
    // A later time than the file had: a file system's clock may be coarse.
    void touchLater(const std::string& relative) {
        const fs::path p = fs::path(folder.root()) / relative;
        fs::last_write_time(p, fs::last_write_time(p) + std::chrono::seconds(2));
    }
    ScratchContent folder;
};

TEST_F(SceneReload, AChangedFileIsSeenAndReadInWithTheViewKept) {
    ASSERT_TRUE(engine->scenes().loadNow("Room"));
    SceneWatch watch;
    watch.look(*engine);
    EXPECT_TRUE(engine->scenes().sceneFiles().count("templates/crate.json"));
    EXPECT_TRUE(engine->scenes().sceneFiles().count("scenes/Room.json"));
    EXPECT_FALSE(watch.changed(*engine));
    Camera::main()->fieldOfView = 45.f;
    VirtualCamera::live()->followOffset = vec3(11, 22, 0.1f);

    // The template changes: the crate takes a second collider.
    folder.write("templates/crate.json",
                 R"({"name": "Crate", "components": [{"type": "BoxCollider"}, {"type": "SphereCollider"}]})");
    touchLater("templates/crate.json");
    EXPECT_TRUE(watch.changed(*engine));
    std::string message;
    ASSERT_TRUE(reloadScene(*engine, message)) << message;
    EXPECT_NE(engine->activeScene()->findByName("Crate")->getComponent<SphereCollider>(), nullptr);
    EXPECT_EQ(Camera::main()->fieldOfView, 45.f);
    EXPECT_EQ(VirtualCamera::live()->followOffset, vec3(11, 22, 0.1f));
    watch.look(*engine);
    EXPECT_FALSE(watch.changed(*engine));

    // The scene file changes.
    writeRoom("Box");
    touchLater("scenes/Room.json");
    EXPECT_TRUE(watch.changed(*engine));
    ASSERT_TRUE(reloadScene(*engine, message)) << message;
    EXPECT_NE(engine->activeScene()->findByName("Box"), nullptr);
}

TEST_F(SceneReload, ABrokenFileLeavesTheSceneRunningAndIsWatched) {
    ASSERT_TRUE(engine->scenes().loadNow("Room"));
    const Scene* running = engine->activeScene();
    folder.write("templates/crate.json", R"({"name": "Crate", "components": [{"type": "BoxColider"}]})");
    std::string message;
    EXPECT_FALSE(reloadScene(*engine, message));
    EXPECT_NE(message.find("unknown component type 'BoxColider'"), std::string::npos) << message;
    EXPECT_EQ(engine->activeScene(), running);
    SceneWatch watch;
    watch.look(*engine);
    // Mended: the next change is seen and read in.
    folder.write("templates/crate.json", R"({"name": "Crate", "components": [{"type": "BoxCollider"}]})");
    touchLater("templates/crate.json");
    EXPECT_TRUE(watch.changed(*engine));
    EXPECT_TRUE(reloadScene(*engine, message)) << message;
}

}  // namespace rb::test
