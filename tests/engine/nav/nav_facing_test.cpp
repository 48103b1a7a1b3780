// An agent whose object is turned by code every frame (controllers that face
// their way) keeps walking at full speed: only a change of place moves it.
#include "engine/core/math.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface.h"
#include "tests/engine/physics/physics_support.h"

namespace rb::test {

class Turner : public Component {
public:
    void update() override { transform().setRotation(transform().rotation() * angleAxis(1.f, kWorldUp)); }
};

class NavFacingTest : public PhysicsTest {};

TEST_F(NavFacingTest, TurningTheObjectByCodeDoesNotStopTheAgent) {
    box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    auto& s = object("NavSurface", {0, 0, 0}).addComponent<NavMeshSurface>();
    s.agentRadius = 0.4f;
    SceneObject& o = object("Walker", {-6, 0, 0});
    auto& a = o.addComponent<NavMeshAgent>();
    a.radius = 0.4f;
    a.speed = 3.5f;
    a.angularSpeed = 0.f;
    o.addComponent<Turner>();
    step(1);
    ASSERT_TRUE(a.setDestination({6, 0, 0}));
    step(60);
    EXPECT_GT(glm::length(a.velocity()), 3.f);
    EXPECT_GT(o.transform().position().x, -3.5f);
    // Placing the object by code still takes the agent along.
    o.transform().setPosition({0, 0, 5});
    step(1);
    EXPECT_NEAR(o.transform().position().z, 5.f, 0.2f);
}

}  // namespace rb::test
