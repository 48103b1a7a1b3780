#pragma once
// The scene's navigation-mesh settings. The mesh is built with Recast from the
// scene's static geometry (enabled non-trigger colliders without a Rigidbody)
// when the scene loads, minus the footprints of NavMeshObstacle objects.
#include "engine/core/component.h"

namespace rb {

class Registry;

class NavMeshSurface : public Component {
public:
    float agentRadius = 0.5f;
    float agentHeight = 2.f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.f;  // degrees
    float cellSize = 0.2f;       // horizontal voxel size (half the agent radius)
    float cellHeight = 0.1f;
    float minRegionArea = 2.f;  // square units; smaller islands are dropped
    float edgeMaxError = 1.3f;
    float detailSampleDistance = 6.f;  // in cells; 0: none (flat floors need none)

    // Rebuilds the mesh now (after geometry was changed by code).
    void buildNavMesh();

    void onEnable() override;
    void onDisable() override;

    static void registerType(Registry& r);
};

}  // namespace rb
