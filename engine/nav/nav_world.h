#pragma once
// The navigation service (Recast, Detour, DetourCrowd inside), installed as
// engine.services().nav. It builds the mesh when a scene with a NavMeshSurface
// loads (or when asked), keeps the crowd of agents, and moves them in the
// AfterUpdate phase of every frame.
#include <memory>
#include <vector>

#include "engine/core/engine_context.h"
#include "engine/core/math_types.h"

namespace rb {

class NavMeshAgent;
class NavMeshObstacle;
class NavMeshSurface;
class Scene;

struct NavBox {
    vec3 min{0.f};
    vec3 max{0.f};
};

struct NavBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.f;
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    float minRegionArea = 2.f;
    float edgeMaxError = 1.3f;
    float detailSampleDistance = 6.f;
    std::vector<NavBox> cutouts;  // world boxes cut out of the mesh (obstacles)
    // Gates: world boxes kept in the mesh as areas of their own, closed or
    // open (NavMeshObstacle::gate). Widened by the agent radius like a wall.
    struct Gate {
        NavBox box;
        bool open = false;
    };
    std::vector<Gate> gates;
};

class NavWorld : public System {
public:
    // Agents move first after the update hooks, before the UI presses (300)
    // and the animators (400).
    static constexpr int kOrder = 200;
    explicit NavWorld(EngineContext& engine);
    ~NavWorld() override;

    void run(Phase phase, Scene* scene) override;

    // Builds the mesh from the scene's static colliders with the settings of its
    // NavMeshSurface; no surface or no geometry leaves no mesh. Returns whether
    // a mesh exists afterwards.
    bool build(Scene& scene);
    // Builds from explicit triangles (benchmarks, tools).
    bool build(const std::vector<vec3>& vertices, const std::vector<int>& indices, const NavBuildSettings& s);
    void clear();
    bool hasMesh() const;
    // The mesh is rebuilt before the next agent update or query.
    void markDirty() { m_dirty = true; }

    // Moves every agent by `dt` seconds of frame time (the AfterUpdate phase
    // does this): the crowd advances in fixed steps of stepInterval() and the
    // objects are placed every frame from the last step, carried on by their
    // velocity.
    void updateAgents(float dt);
    // One crowd step of `dt` seconds (steering, avoidance, arrival).
    void stepCrowd(float dt);
    // Length of a crowd step; 0 steps once per frame with the frame's time.
    void setStepInterval(float seconds) { m_stepInterval = seconds < 0.f ? 0.f : seconds; }
    float stepInterval() const { return m_stepInterval; }

    // Queries ------------------------------------------------------------------
    // Nearest point on the mesh within `searchExtent` of `p` (per axis).
    bool nearestPoint(vec3 p, vec3& out, vec3 searchExtent = vec3(2.f, 4.f, 2.f)) const;
    // Path corners from `from` to `to` (straight path); false without a mesh or path.
    bool findPath(vec3 from, vec3 to, std::vector<vec3>& corners) const;
    // A random point on the mesh, drawn with `rnd01` returning floats in [0, 1).
    bool randomPoint(float (*rnd01)(void*), void* ctx, vec3& out) const;
    bool randomPointAround(vec3 center, float radius, float (*rnd01)(void*), void* ctx, vec3& out) const;

    // Opens or closes a gate obstacle's place on the built mesh (the obstacle's
    // onEnable / onDisable call it); agents whose path fell short of their
    // destination look for a way again. Nothing happens without a mesh: the
    // next build reads the obstacle's state.
    void setGateOpen(const NavMeshObstacle& gate, bool open);

    // Debug drawing: each polygon agents may walk, as its corner loop (a
    // closed gate's polygons are left out).
    std::vector<std::vector<vec3>> debugPolygons() const;
    int agentCount() const;
    int polygonCount() const;
    float lastBuildMilliseconds() const;

    // Agent registration (NavMeshAgent::onEnable / onDisable) -------------------
    void addAgent(NavMeshAgent& a);
    void removeAgent(NavMeshAgent& a);
    bool agentSetDestination(NavMeshAgent& a, vec3 target);
    void agentWarp(NavMeshAgent& a, vec3 position);
    void agentResetPath(NavMeshAgent& a);
    float agentRemainingDistance(const NavMeshAgent& a) const;
    std::vector<vec3> agentPathCorners(const NavMeshAgent& a) const;

    struct Impl;

private:
    void ensureBuilt();
    EngineContext* m_engine;
    Scene* m_scene = nullptr;
    bool m_dirty = false;
    float m_stepInterval = 1.f / 20.f;
    float m_stepClock = 0.f;
    std::unique_ptr<Impl> m;
};

// Registers the navigation components and installs the world in `engine`.
void registerNavigation(EngineContext& engine);

}  // namespace rb
