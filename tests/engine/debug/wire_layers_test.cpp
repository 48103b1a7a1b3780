// The debug overlay's wire layers: the outline of every active collider in
// the colour of its kind, the navigation mesh and each agent's path.
#include <map>
#include <tuple>

#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/render/debug_draw.h"
#include "tests/engine/physics/physics_support.h"

namespace rb::test {
namespace {

using Rgba = std::tuple<float, float, float, float>;
const Rgba kSolid{0.2f, 1.f, 0.3f, 0.9f}, kTrigger{1.f, 0.85f, 0.1f, 0.9f};
const Rgba kNavPolygon{0.3f, 0.6f, 1.f, 0.7f}, kPath{1.f, 0.3f, 1.f, 1.f};

class WireLayers : public PhysicsTest {
protected:
    // Lines the installed layers draw for the active scene, counted by colour.
    std::map<Rgba, int> drawn() {
        std::map<Rgba, int> n;
        DebugDraw::instance().drawWireLayers(*scene, [&](vec3, vec3, Color c) { ++n[Rgba{c.r, c.g, c.b, c.a}]; });
        return n;
    }
};

TEST_F(WireLayers, OutlineEveryActiveColliderInTheColourOfItsKind) {
    box("Crate", {0, 0.5f, 0}, {1, 1, 1});                          // 12 edges
    sphere("Zone", {3, 1, 0}, 0.5f, true);                          // three circles of 20
    capsule("Hero", {-3, 1, 0}, 0.4f, 1.8f);                        // two ends of three circles, four sides
    box("Hidden", {0, 3, 0}, {1, 1, 1}).object().setActive(false);  // not drawn
    box("Off", {0, 5, 0}, {1, 1, 1}).setEnabled(false);             // not drawn
    std::map<Rgba, int> n = drawn();
    EXPECT_EQ(n[kSolid], 12 + 2 * 3 * 20 + 4);
    EXPECT_EQ(n[kTrigger], 3 * 20);
    EXPECT_EQ(n.count(kNavPolygon), 0u) << "no navigation world has a mesh yet";
}

TEST_F(WireLayers, DrawTheNavigationMeshAndTheAgentsPaths) {
    box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    box("Wall", {0, 1, 0}, {10, 2, 0.4f});
    auto& surface = object("NavSurface", {0, 0, 0}).addComponent<NavMeshSurface>();
    surface.agentRadius = 0.4f;
    auto& c = capsule("Walker", {0, 0, -5}, 0.4f, 1.8f);
    c.center = {0, 0.9f, 0};
    auto& agent = c.object().addComponent<NavMeshAgent>();
    agent.radius = 0.4f;
    step(1);
    ASSERT_TRUE(agent.setDestination({0, 0, 5}));
    step(1);
    std::map<Rgba, int> n = drawn();
    EXPECT_GT(n[kNavPolygon], 8) << "the floor's polygons";
    // Round the wall: at least two legs, one line per leg.
    EXPECT_EQ(n[kPath], int(agent.pathCorners().size()) - 1);
    EXPECT_GE(n[kPath], 2);
}

}  // namespace
}  // namespace rb::test
