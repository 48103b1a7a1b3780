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

TEST_F(EngineTest, LoadedSceneBuildsItsMeshAndAgentsWalkIt) {
    fs::path root = fs::temp_directory_path() / ("rb_nav_scene_" + std::to_string(::getpid()));
    fs::create_directories(root / "scenes");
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
    runSeconds(8.0);
    EXPECT_LT(glm::distance(enemy->transform().position(), vec3(0, 0, 5)), 0.6f);
    auto* crate = engine->activeScene()->findByName("Crate")->getComponent<Rigidbody>();
    EXPECT_TRUE(crate->isKinematic());
    EXPECT_FLOAT_EQ(crate->transform().position().y, 2.f);
    fs::remove_all(root);
}

}  // namespace
}  // namespace rb::test
