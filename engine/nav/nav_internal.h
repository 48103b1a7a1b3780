#pragma once
// Internals of NavWorld shared by its source files (Recast and Detour live here only).
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <memory>
#include <vector>

#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_world.h"

namespace rb {

struct NavMeshDeleter {
    void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
};
struct NavQueryDeleter {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};
struct CrowdDeleter {
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

// Polygon flag every walkable polygon carries (Detour's default filter skips flag 0).
constexpr unsigned short kWalkableFlag = 1;
// Area ids of gates: 1 + the gate's index (Recast keeps 63 for walkable floor
// and 0 for none); more gates than this are cut out like any obstacle.
constexpr int kMaxGates = RC_WALKABLE_AREA - 1;
constexpr int kMaxPath = 256;

struct NavWorld::Impl {
    std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, NavQueryDeleter> query;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
    dtQueryFilter filter;
    int crowdCapacity = 0;
    std::vector<NavMeshAgent*> agents;  // registration order
    std::vector<const NavMeshObstacle*> gates;  // of the built mesh, by area id - 1
    NavBuildSettings settings;
    float buildMs = 0.f;

    void createCrowd(int capacity);
    bool placeAgent(NavMeshAgent& a);  // joins the crowd at the nearest mesh point
    bool snap(const float* p, const float* ext, dtPolyRef& ref, float* out) const;

    // Destinations snapped since the last crowd step: agents sent to the same
    // point in one step (a pack chasing the player) look for its polygon once.
    struct SnappedDestination {
        float target[3];
        dtPolyRef ref;
        float point[3];
    };
    std::vector<SnappedDestination> snappedDestinations;
    bool snapDestination(const float* target, dtPolyRef& ref, float* out);
};

}  // namespace rb
