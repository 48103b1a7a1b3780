// A level file with a NavMeshSurface gets its mesh when it loads, and the
// physics and navigation fields read from the file take effect.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/services.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_world.h"
#include "engine/runtime/scene_manager.h"
#include "engine/scene/content.h"
#include "tests/engine/physics/physics_support.h"

namespace rb::test {
namespace {

namespace fs = std::filesystem;

// The wall spans x = -5 to 5 across a floor reaching from -10 to 10, so the enemy can only get
// from z = -5 to z = 5 round one of its ends.
TEST_F(EngineTest, LoadedSceneBuildsItsMeshAndAgentsWalkIt) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // files.
    fs::path root = fs::temp_directory_path() / ("rb_nav_scene_" + std::to_string(::getpid()));
    fs::create_directories(root / "scenes");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before loadNow reads it.
    std::ofstream(root / "scenes/Arena.json") << R"({"objects": [
      {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
      {"name": "Wall", "position": [0, 1, 0], "components": [{"type": "BoxCollider", "size": [10, 2, 0.4]}]},
      {"name": "Nav", "components": [{"type": "NavMeshSurface", "agentRadius": 0.4, "agentHeight": 1.8}]},
      {"name": "Pickup", "position": [0, 0.5, 4], "components": [{"type": "SphereCollider", "radius": 0.5, "isTrigger": true}]},
      {"name": "Crate", "position": [3, 2, 3], "components": [
        {"type": "BoxCollider", "size": [0.5, 0.5, 0.5]}, {"type": "Rigidbody", "mass": 2, "isKinematic": true}]},
      {"name": "Enemy", "tag": "enemy", "position": [0, 0, -5], "components": [
        {"type": "CapsuleCollider", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]},
        {"type": "NavMeshAgent", "speed": 4, "stoppingDistance": 0.5, "radius": 0.4}]}
    ]})";
    engine->content().setRoot(root.string());
    ASSERT_TRUE(engine->scenes().loadNow("Arena")) << engine->scenes().lastError();
    step(1);
    EXPECT_TRUE(engine->services().nav->hasMesh());
    SceneObject* enemy = engine->activeScene()->findByName("Enemy");
    auto* agent = enemy->getComponent<NavMeshAgent>();
    ASSERT_TRUE(agent->setDestination({0, 0, 5}));
    // Round the wall's end, a radius clear of it, is about 15 units, which takes under 4 seconds
    // at speed 4; the rest is slack.
    runSeconds(8.0);
    // The bound is the stoppingDistance of 0.5 from the file plus 0.1 of tolerance.
    EXPECT_LT(glm::distance(enemy->transform().position(), vec3(0, 0, 5)), 0.6f);
    auto* crate = engine->activeScene()->findByName("Crate")->getComponent<Rigidbody>();
    EXPECT_TRUE(crate->isKinematic());
    // Nothing holds the crate up at y = 2, so if isKinematic were not read it would have dropped
    // to the floor by now.
    EXPECT_FLOAT_EQ(crate->transform().position().y, 2.f);
    fs::remove_all(root);
}

// The settings the build turns into counts of cells are refused outside their
// ranges where the file sets them, naming the field.
TEST_F(EngineTest, NavigationSettingsOutsideTheirRangesAreRefusedAtLoad) {
    fs::path root = fs::temp_directory_path() / ("rb_nav_ranges_" + std::to_string(::getpid()));
    fs::create_directories(root / "scenes");
    engine->content().setRoot(root.string());
    // The value is kept as text because it is pasted unquoted into the JSON as a number. The
    // refusal prints it back in short form, so 4294967297 becomes 4.29497e+09.
    struct Case {
        const char* field;
        const char* value;
        const char* refusal;
    } cases[] = {{"agentRadius", "4294967297", "field 'agentRadius': 4.29497e+09 lies outside 0..50"},
                 {"cellSize", "0", "field 'cellSize': 0 lies outside 0.01..10"},
                 {"minRegionArea", "3e38", "field 'minRegionArea': 3e+38 lies outside 0..10000"},
                 {"agentMaxSlope", "-1", "field 'agentMaxSlope': -1 lies outside 0..90"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // Opening the stream truncates the file, so each case replaces the last one. The raw
        // string ends with the quote that opens the field name, which gives for example
        // "cellSize": 0 as the surface's one setting.
        std::ofstream(root / "scenes/Arena.json") << R"({"objects": [
          {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
          {"name": "Nav", "components": [{"type": "NavMeshSurface", ")"
                                                  << c.field << "\": " << c.value << "}]}]}";
        EXPECT_FALSE(engine->scenes().loadNow("Arena"));
        // The message has to name the object, the component and the field; searching for it leaves
        // room for other text around it.
        EXPECT_NE(engine->scenes().lastError().find(std::string("object 'Nav', component NavMeshSurface, ") + c.refusal),
                  std::string::npos)
            << engine->scenes().lastError();
    }
    fs::remove_all(root);
}

}  // namespace
}  // namespace rb::test
