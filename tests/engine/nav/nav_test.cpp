// Navigation: the mesh built from the scene, agents walking round walls,
// stopping, off-mesh and unreachable destinations, and no mesh at all.
#include "engine/core/math.h"
#include "engine/core/services.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_obstacle.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/nav/nav_world.h"
#include "tests/engine/physics/physics_support.h"

namespace rb::test {
namespace {

// The floor's top lies at y = 0 and reaches 10 units from the origin along x and z. With the
// surface's radius of 0.4 the walkable mesh ends near 9.6, which the distances in the tests rely
// on.
class NavTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    }
    NavWorld& nav() { return *engine->services().nav; }
    NavMeshSurface& surface() {
        auto& s = object("NavSurface", {0, 0, 0}).addComponent<NavMeshSurface>();
        s.agentRadius = 0.4f;
        s.agentHeight = 1.8f;
        return s;
    }
    // Raising the capsule's centre by half its height puts the object's origin at its feet, so
    // agent positions compare directly with destinations on the floor. The radius matches the
    // surface's: a wider agent would scrape walls that the mesh lets it pass.
    NavMeshAgent& agent(const std::string& name, vec3 at) {
        auto& c = capsule(name, at, 0.4f, 1.8f);
        c.center = {0, 0.9f, 0};
        auto& a = c.object().addComponent<NavMeshAgent>();
        a.radius = 0.4f;
        a.speed = 3.5f;
        return a;
    }
    // Walls making a closed pen of inner size 3 x 3 around `c`.
    void pen(vec3 c) {
        // Each wall is centred 1.7 out and 0.4 thick, so its faces lie 1.5 and 1.9 from the
        // middle. The length of 3.8 makes the walls overlap at the corners, leaving no gap to slip
        // through.
        box("PenN", c + vec3(0, 1, 1.7f), {3.8f, 2, 0.4f});
        box("PenS", c + vec3(0, 1, -1.7f), {3.8f, 2, 0.4f});
        box("PenE", c + vec3(1.7f, 1, 0), {0.4f, 2, 3.8f});
        box("PenW", c + vec3(-1.7f, 1, 0), {0.4f, 2, 3.8f});
    }
    // Runs frames until the agent arrives (or the time runs out); returns the seconds taken.
    float walk(NavMeshAgent& a, float maxSeconds, float* widest = nullptr, float* fastest = nullptr) {
        // The peaks are sampled after each frame, the last one included. Losing the path for
        // whatever reason also ends the walk, so callers check the final position as well; a walk
        // that never ends returns about maxSeconds.
        float t = 0.f;
        while (t < maxSeconds) {
            step(1);
            t += 1.f / 60.f;
            if (widest) *widest = std::max(*widest, std::abs(a.transform().position().x));
            if (fastest) *fastest = std::max(*fastest, glm::length(a.velocity()));
            if (!a.hasPath()) break;
        }
        return t;
    }
};

// Settings set by code meet no load check: the build keeps every count it
// works out within an int, and refuses geometry wider than its cells can hold.
TEST_F(NavTest, SettingsAndGeometryBeyondTheCountsOfCellsBuildNoMesh) {
    auto square = [](float half) {
        return std::vector<vec3>{{-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}};
    };
    const std::vector<int> tris = {0, 2, 1, 0, 3, 2};
    NavBuildSettings settings;
    EXPECT_TRUE(nav().build(square(10.f), tris, settings));
    settings.agentRadius = 4294967297.f;  // every cell is within it of the edge
    settings.minRegionArea = 3e38f;
    EXPECT_FALSE(nav().build(square(10.f), tris, settings));
    EXPECT_FALSE(logged("Navigation mesh not built"));
    EXPECT_FALSE(nav().build(square(5e6f), tris, NavBuildSettings{}));
    EXPECT_TRUE(logged("Navigation mesh not built: the geometry spans 50000000 by 50000000 cells of 0.2 m"));
}

TEST_F(NavTest, AgentWalksRoundAWallAndStopsAtItsStoppingDistance) {
    surface();
    box("Wall", {0, 1, 0}, {10, 2, 0.4f});
    NavMeshAgent& a = agent("Walker", {0, 0, -5});
    a.stoppingDistance = 1.f;
    step(1);
    ASSERT_TRUE(nav().hasMesh());
    ASSERT_TRUE(a.setDestination({0, 0, 5}));
    EXPECT_TRUE(a.hasPath());
    // The straight line is 10 units. Round the wall's end, at x = 5 plus the radius 0.4, it is
    // about 14.7.
    EXPECT_GT(a.remainingDistance(), 10.f) << "the way round is longer than the straight line";
    float widest = 0.f, fastest = 0.f;
    float took = walk(a, 20.f, &widest, &fastest);
    EXPECT_LT(took, 10.f);
    // The wall ends at x = 5, so a centre beyond 5.2 shows a real detour; the ideal line passes at
    // about 5.4.
    EXPECT_GT(widest, 5.2f) << "went round the wall's end";
    EXPECT_LE(fastest, 3.5f + 1e-3f);
    EXPECT_GT(fastest, 3.f);
    EXPECT_FALSE(a.hasPath());
    float left = glm::distance(a.transform().position(), vec3(0, 0, 5));
    EXPECT_NEAR(left, 1.f, 0.15f);
    EXPECT_LE(a.remainingDistance(), a.stoppingDistance + 0.06f);
    EXPECT_EQ(a.velocity(), vec3(0.f));
    EXPECT_EQ(a.desiredVelocity(), vec3(0.f));
    vec3 rest = a.transform().position();
    // Half a second more of frames would show an agent that creeps on or starts again after
    // arriving.
    step(30);
    EXPECT_LT(glm::distance(a.transform().position(), rest), 1e-3f) << "stays arrived";
    EXPECT_EQ(a.velocity(), vec3(0.f));
}

TEST_F(NavTest, AgentFacesItsWayOnlyWithAnAngularSpeed) {
    surface();
    NavMeshAgent& turner = agent("Turner", {-3, 0, -5});
    NavMeshAgent& still = agent("Still", {3, 0, -5});
    still.angularSpeed = 0.f;
    step(1);
    turner.setDestination({-3, 0, 5});
    still.setDestination({3, 0, 5});
    // One second at 3.5 units a second covers at most 3.5 units, from z = -5 to -1.5. The bound of
    // -3 for the still agent leaves room for speeding up.
    step(60);
    EXPECT_GT(glm::dot(turner.transform().forward(), vec3(0, 0, 1)), 0.99f);
    // The comparison is exact: with an angular speed of 0 the rotation must not be touched at all,
    // while the agent still walks.
    EXPECT_EQ(still.transform().rotation(), identityQuat());
    EXPECT_GT(still.transform().position().z, -3.f);
}

TEST_F(NavTest, OffMeshDestinationGoesToTheNearestPointOnTheMesh) {
    surface();
    NavMeshAgent& a = agent("Walker", {0, 0, 0});
    step(1);
    ASSERT_TRUE(a.setDestination({3, 2.5f, 10.5f}));  // above and beyond the floor's edge
    vec3 d = a.destination();
    EXPECT_NEAR(d.x, 3.f, 0.2f);
    // The floor ends at z = 10 and the mesh stops a radius short of it, near 9.6. The bound of
    // 9.65 allows for the mesh's cell size.
    EXPECT_LT(d.z, 10.f - 0.35f);
    EXPECT_GT(d.z, 9.f);
    EXPECT_NEAR(d.y, 0.f, 0.1f);
    walk(a, 10.f);
    EXPECT_LT(glm::distance(a.transform().position(), d), 0.1f);
}

TEST_F(NavTest, AgentsSentToOnePointInOneStepShareItUntilTheMeshChanges) {
    surface();
    NavMeshAgent& a = agent("A", {-5, 0, -5});
    NavMeshAgent& b = agent("B", {5, 0, -5});
    NavMeshAgent& c = agent("C", {0, 0, -7});
    step(1);
    const vec3 spot(0, 0, 4);
    ASSERT_TRUE(a.setDestination(spot));
    ASSERT_TRUE(b.setDestination(spot));
    // Exact equality is meant here: both agents get the very same point, not two points found
    // close together.
    EXPECT_EQ(a.destination(), b.destination());
    EXPECT_LT(glm::distance(a.destination(), spot), 0.1f);
    // A sofa put on the spot in the same step: the mesh is built anew, and the
    // next agent sent there stops beside the sofa, not at the old point.
    box("Sofa", {0, 0.4f, 4}, {2, 0.8f, 2}).object().addComponent<NavMeshObstacle>();
    // No frame runs between marking the mesh dirty and the next request, so the request itself has
    // to see the new mesh. A point remembered from before the sofa must be dropped.
    nav().markDirty();
    ASSERT_TRUE(c.setDestination(spot));
    vec3 d = c.destination();
    // The larger of the two axis offsets measures distance from a square footprint. Half the sofa
    // is 1 and the radius adds 0.4, so the cut reaches about 1.4; 1.3 leaves room for the cells.
    EXPECT_GT(std::max(std::abs(d.x), std::abs(d.z - 4.f)), 1.3f) << "beside the sofa";
}

TEST_F(NavTest, UnreachableDestinationEndsAtTheNearestReachablePoint) {
    surface();
    pen({5, 0, 5});
    NavMeshAgent& a = agent("Walker", {-5, 0, -5});
    step(1);
    ASSERT_TRUE(a.setDestination({5, 0, 5}));
    // The pen's floor has mesh of its own, so the destination is a valid point and is kept as
    // asked. It is the path that ends early, outside the wall.
    EXPECT_LT(glm::distance(a.destination(), vec3(5, 0, 5)), 0.1f) << "the destination stays inside the pen";
    walk(a, 20.f);
    EXPECT_FALSE(a.hasPath());
    vec3 p = a.transform().position();
    // The pen's outer faces lie 1.9 from its middle. An agent beside one stands a radius farther
    // out, near 2.3, which also fits the limit of 3 below.
    EXPECT_GT(std::max(std::abs(p.x - 5.f), std::abs(p.z - 5.f)), 1.9f) << "outside the pen";
    EXPECT_LT(glm::distance(p, vec3(5, 0, 5)), 3.f) << "right by its wall";
    EXPECT_EQ(a.velocity(), vec3(0.f));
}

TEST_F(NavTest, WithoutAMeshAgentsStayAndRefuse) {
    struct Case {
        const char* name;
        bool withSurface;
        bool withFloor;
    } cases[] = {{"no surface", false, true}, {"no geometry", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene drops the floor made in SetUp and the objects of the previous case. With a
        // surface but no floor, the walker's own capsule must not count as ground.
        scene = &emptyScene();
        if (c.withFloor) box("Floor", {0, -0.5f, 0}, {20, 1, 20});
        if (c.withSurface) surface();
        NavMeshAgent& a = agent("Walker", {1, 0, 1});
        step(1);
        EXPECT_FALSE(nav().hasMesh());
        EXPECT_FALSE(a.setDestination({5, 0, 5}));
        // The refused destination is still stored just as given, since there is no mesh to move it
        // to.
        EXPECT_EQ(a.destination(), vec3(5, 0, 5));
        step(30);
        EXPECT_EQ(a.transform().position(), vec3(1, 0, 1));
        EXPECT_FALSE(a.hasPath());
        EXPECT_EQ(a.velocity(), vec3(0.f));
        EXPECT_EQ(a.desiredVelocity(), vec3(0.f));
        EXPECT_EQ(a.remainingDistance(), 0.f);
    }
}

TEST_F(NavTest, StoppedAgentHoldsStillAndGoesOnWhenReleased) {
    surface();
    NavMeshAgent& a = agent("Walker", {0, 0, -8});
    step(1);
    a.setDestination({0, 0, 8});
    step(30);
    a.isStopped = true;
    // One frame lets the stop take effect before the resting place is noted, so movement from
    // earlier frames is not counted as drift.
    step(1);
    vec3 held = a.transform().position();
    EXPECT_EQ(a.velocity(), vec3(0.f));
    EXPECT_EQ(a.desiredVelocity(), vec3(0.f));
    step(30);
    EXPECT_LT(glm::distance(a.transform().position(), held), 0.05f);
    // Stopping keeps the path, which is why clearing the flag is enough to go on without setting
    // the destination again.
    EXPECT_TRUE(a.hasPath());
    a.isStopped = false;
    walk(a, 10.f);
    EXPECT_NEAR(a.transform().position().z, 8.f, 0.1f);
}

TEST_F(NavTest, AgentsWalkingHeadOnPassEachOther) {
    surface();
    NavMeshAgent& a = agent("A", {0, 0, -6});
    NavMeshAgent& b = agent("B", {0, 0, 6});
    step(1);
    a.setDestination({0, 0, 6});
    b.setDestination({0, 0, -6});
    float closest = 100.f;
    // The walk is 12 units, about 3.5 seconds at full speed, so 6 seconds leave time to step
    // aside. Sampling each frame catches the closest moment, which the end positions would not
    // show.
    for (int i = 0; i < 360; ++i) {
        step(1);
        closest = std::min(closest, glm::distance(a.transform().position(), b.transform().position()));
    }
    // The two radii add up to 0.8, so a brief overlap of up to 0.2 is tolerated, but walking
    // through each other is not.
    EXPECT_GT(closest, 0.6f);
    EXPECT_GT(a.transform().position().z, 5.f);
    EXPECT_LT(b.transform().position().z, -5.f);
}

TEST_F(NavTest, ObstaclesAreCutOutAndLooseFurnitureIsNot) {
    surface();
    auto& sofa = box("Sofa", {-4, 0.4f, 0}, {2, 0.8f, 2});
    sofa.object().addComponent<NavMeshObstacle>();
    auto& chair = box("Chair", {4, 0.4f, 0}, {2, 0.8f, 2});
    // The chair has the sofa's size and a body that is free to move in place of the obstacle
    // component, so the difference in the mesh comes from that alone.
    body(chair, false);
    step(1);
    vec3 onMesh;
    ASSERT_TRUE(nav().nearestPoint({-4, 0, 0}, onMesh));
    EXPECT_GT(std::max(std::abs(onMesh.x + 4.f), std::abs(onMesh.z)), 1.3f) << "sofa footprint plus radius is cut";
    ASSERT_TRUE(nav().nearestPoint({4, 0, 0}, onMesh));
    // Had the chair been cut out, the nearest point would lie about 1.4 away.
    EXPECT_LT(glm::distance(onMesh, vec3(4, 0, 0)), 0.1f) << "the loose chair stands on the mesh";
}

// A wall across the floor with one 3 m gap, closed by a gate: no way through
// while it is enabled, the way through at once when it is disabled (no
// rebuild), and the wall beside the gap stays a wall.
TEST_F(NavTest, AGateClosesItsPassageUntilItIsDisabled) {
    surface();
    box("WallLeft", {-5.75f, 1, 0}, {8.5f, 2, 0.4f}).object().addComponent<NavMeshObstacle>();
    box("WallRight", {5.75f, 1, 0}, {8.5f, 2, 0.4f}).object().addComponent<NavMeshObstacle>();
    auto& gate = object("Gate", {0, 0, 0}).addComponent<NavMeshObstacle>();
    gate.useColliderBounds = false;
    gate.center = {0, 1, 0};
    gate.size = {4, 2, 1};  // half a metre into each wall, as a door's leaves are
    gate.gate = true;
    NavMeshAgent& a = agent("Walker", {0, 0, -5});
    step(1);
    ASSERT_TRUE(nav().hasMesh());
    std::vector<vec3> corners;
    EXPECT_FALSE(nav().findPath({0, 0, -5}, {0, 0, 5}, corners) && corners.back().z > 0.f);
    ASSERT_TRUE(a.setDestination({0, 0, 5}));
    walk(a, 8.f);
    EXPECT_LT(a.transform().position().z, -0.55f) << "stopped a radius before the closed gate";
    const int polygons = nav().polygonCount();

    ASSERT_TRUE(a.setDestination({0, 0, 5}));
    gate.setEnabled(false);
    EXPECT_EQ(nav().polygonCount(), polygons) << "opened without a rebuild";
    walk(a, 8.f);
    EXPECT_GT(a.transform().position().z, 4.8f) << "walked through the open gate";
    vec3 onMesh;
    // Under the wall's end, inside the gate's box: the nearest walkable point
    // keeps a radius from the wall.
    ASSERT_TRUE(nav().nearestPoint({1.8f, 0, 0}, onMesh));
    EXPECT_GT(std::abs(onMesh.z), 0.45f) << "the wall's end inside the gate's box stays cut out";

    gate.setEnabled(true);
    ASSERT_TRUE(a.setDestination({0, 0, -5}));
    walk(a, 8.f);
    EXPECT_GT(a.transform().position().z, 0.55f) << "closed again";
}

TEST_F(NavTest, DebugDataShowsPolygonsAndThePathAhead) {
    surface();
    box("Wall", {0, 1, 0}, {10, 2, 0.4f});
    NavMeshAgent& a = agent("Walker", {0, 0, -5});
    step(1);
    auto polys = nav().debugPolygons();
    EXPECT_GT(polys.size(), 2u);
    for (auto& p : polys) EXPECT_GE(p.size(), 3u);
    EXPECT_TRUE(a.pathCorners().empty());
    a.setDestination({0, 0, 5});
    auto corners = a.pathCorners();
    // A path round the wall needs the start, at least one turn and the end.
    ASSERT_GE(corners.size(), 3u);
    EXPECT_LT(glm::distance(corners.front(), vec3(0, 0, -5)), 0.06f);  // the mesh lies within half a cell of the floor
    EXPECT_LT(glm::distance(corners.back(), vec3(0, 0, 5)), 0.06f);
}

// A slow agent covers no more than its speed allows, down to standing still
// at speed 0 (the approach's minimum speed must not move a stationary enemy).
TEST_F(NavTest, AgentNeverOutrunsItsSpeedOverTwentySeconds) {
    struct Case {
        // Bounds on the distance covered in 20 seconds. Speed 0.1 gives 2.0 at most, with 0.01 for
        // rounding, and 1.8 allows for a slow start. The target is 6 units off, so arriving cannot
        // hide a wrong speed.
        float speed, least, most;
    };
    surface();
    const Case cases[] = {{0.f, 0.f, 1e-4f}, {0.1f, 1.8f, 2.01f}};
    float z = -6.f;
    for (const Case& c : cases) {
        NavMeshAgent& a = agent("Slow" + std::to_string(c.speed), {-3, 0, z});
        a.speed = c.speed;
        step(1);
        ASSERT_TRUE(a.setDestination({3, 0, z}));
        const vec3 from = a.transform().position();
        for (int i = 0; i < 20 * 60; ++i) step(1);
        const float moved = glm::distance(a.transform().position(), from);
        EXPECT_GE(moved, c.least) << "speed " << c.speed;
        EXPECT_LE(moved, c.most) << "speed " << c.speed;
        // The finished agent is switched off and the next one starts 4 units over, so neither gets
        // in the other's way.
        a.object().setActive(false);
        z += 4.f;
    }
}

}  // namespace
}  // namespace rb::test
