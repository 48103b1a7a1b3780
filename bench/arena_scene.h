#pragma once
// The benchmark arena: a 30 x 30 floor (top at y = 0) with 40 axis-aligned
// static boxes placed from a seed (12 walls, 28 pieces of furniture, every
// footprint at least 1.5 from the others and from the floor's edge), and
// characters as capsules on navigation agents. Shared by the benchmarks.
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/services.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/behaviour.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/register_engine.h"

namespace rb::bench {

constexpr float kHalf = 15.f;  // half the floor's side
constexpr float kGap = 1.5f;   // between footprints, and to the floor's edge
constexpr int kWorldLayer = 0;
constexpr int kCharacterLayer = 1;
constexpr int kProjectileLayer = 2;
// A character stands 1.8 tall (capsule of radius 0.4) with its eyes at 1.45,
// so its sight passes over the furniture (at most 1.2 high) and not the walls.
constexpr float kCharacterHeight = 1.8f;
constexpr float kEyeHeight = 1.45f;

struct Footprint {
    float cx, cz, hx, hz;
};

inline float footprintGap(const Footprint& a, const Footprint& b) {
    float gx = std::max(0.f, std::abs(a.cx - b.cx) - (a.hx + b.hx));
    float gz = std::max(0.f, std::abs(a.cz - b.cz) - (a.hz + b.hz));
    return std::sqrt(gx * gx + gz * gz);
}

inline BoxCollider& staticBox(Scene& s, const char* name, vec3 center, vec3 size) {
    SceneObject& o = s.createObject(name);
    o.transform().setPosition(center);
    auto& b = o.addComponent<BoxCollider>();
    b.size = size;
    b.layer = kWorldLayer;
    return b;
}

// Floor, 12 walls and 28 furniture boxes; returns the boxes' footprints.
inline std::vector<Footprint> buildArena(Scene& s, Random& rnd) {
    staticBox(s, "Floor", {0, -0.5f, 0}, {2 * kHalf, 1, 2 * kHalf});
    std::vector<Footprint> placed;
    auto place = [&](bool wall) {
        for (int attempt = 0; attempt < 20000; ++attempt) {
            float w, d, h;
            if (wall) {
                float len = rnd.range(3.f, 6.f);
                bool alongX = rnd.range(0, 2) == 0;
                w = alongX ? len : 0.4f;
                d = alongX ? 0.4f : len;
                h = 2.f;
            } else {
                w = rnd.range(0.6f, 1.5f);
                d = rnd.range(0.6f, 1.5f);
                h = rnd.range(0.6f, 1.2f);
            }
            Footprint f{0, 0, w * 0.5f, d * 0.5f};
            f.cx = rnd.range(-kHalf + kGap + f.hx, kHalf - kGap - f.hx);
            f.cz = rnd.range(-kHalf + kGap + f.hz, kHalf - kGap - f.hz);
            bool ok = true;
            for (auto& o : placed) ok = ok && footprintGap(f, o) >= kGap;
            if (!ok) continue;
            placed.push_back(f);
            staticBox(s, wall ? "Wall" : "Furniture", {f.cx, h * 0.5f, f.cz}, {w, h, d});
            return;
        }
    };
    for (int i = 0; i < 12; ++i) place(true);
    for (int i = 0; i < 28; ++i) place(false);
    auto& surface = s.createObject("NavSurface").addComponent<NavMeshSurface>();
    surface.agentRadius = 0.4f;
    surface.agentHeight = 1.f;
    return placed;
}

// A character: capsule (radius 0.4, height 1.8) standing on the floor, on a navigation agent.
inline NavMeshAgent& addCharacter(Scene& s, vec3 feet, float speed = 4.f) {
    SceneObject& o = s.createObject("Character");
    o.transform().setPosition(feet);
    auto& c = o.addComponent<CapsuleCollider>();
    c.radius = 0.4f;
    c.height = kCharacterHeight;
    c.center = {0, kCharacterHeight * 0.5f, 0};
    c.layer = kCharacterLayer;
    auto& a = o.addComponent<NavMeshAgent>();
    a.radius = 0.4f;
    a.height = kCharacterHeight;
    a.speed = speed;
    a.acceleration = 16.f;
    a.angularSpeed = 0.f;
    return a;
}

// A free spot on the floor, away from the boxes.
inline vec3 freeSpot(Random& rnd, const std::vector<Footprint>& boxes, float clearance = 0.6f) {
    for (int attempt = 0; attempt < 10000; ++attempt) {
        Footprint p{rnd.range(-kHalf + 1.f, kHalf - 1.f), rnd.range(-kHalf + 1.f, kHalf - 1.f), 0, 0};
        bool ok = true;
        for (auto& b : boxes) ok = ok && footprintGap(p, b) >= clearance;
        if (ok) return {p.cx, 0.f, p.cz};
    }
    return {0, 0, 0};
}

// An engine with the engine's services and an empty live scene.
struct ArenaEngine {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    Scene* scene = nullptr;
    ArenaEngine() {
        engine->setQuiet(true);
        registerEngineTypes(*engine);
        engine->replaceScene(std::make_unique<Scene>(*engine, "Arena", 1));
        scene = engine->activeScene();
    }
    PhysicsWorld& physics() { return *engine->services().physics; }
    NavWorld& nav() { return *engine->services().nav; }
};

}  // namespace rb::bench
