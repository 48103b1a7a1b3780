// Physics in an arena of the game's size: 40 static boxes, 10 characters.
#include <benchmark/benchmark.h>

#include "arena_scene.h"
#include "engine/physics/physics.h"

namespace rb::bench {
namespace {

// Times rays, sphere overlaps and simulation steps in a seeded arena. The boxes come first because
// freeSpot needs them to place the characters; one engine frame and one physics step then run
// before anything is timed. Query inputs are drawn ahead of the loops and cycled through, so
// random number generation is not measured. The crowd benchmarks repeat the setup with a variable
// number of characters.
struct PhysicsArena {
    ArenaEngine a;
    std::vector<Footprint> boxes;
    std::vector<NavMeshAgent*> characters;
    Random rnd{7};
    PhysicsArena() {
        boxes = buildArena(*a.scene, rnd);
        for (int i = 0; i < 10; ++i) characters.push_back(&addCharacter(*a.scene, freeSpot(rnd, boxes)));
        a.engine->frame(1.f / 60.f);
        a.physics().step(0.02f);
    }
};

void BM_Raycast(benchmark::State& state) {
    PhysicsArena arena;
    std::vector<std::pair<vec3, vec3>> rays;
    for (int i = 0; i < 256; ++i) {
        vec3 from = freeSpot(arena.rnd, arena.boxes) + vec3(0, 0.5f, 0);
        // An angle over the full circle gives a horizontal direction of unit length, so the 15
        // passed as reach below is a plain distance.
        float ang = arena.rnd.range(0.f, 6.2831853f);
        rays.push_back({from, vec3(std::cos(ang), 0, std::sin(ang))});
    }
    size_t i = 0;
    int hits = 0;
    for (auto _ : state) {
        auto& r = rays[i++ & 255];
        physics::RaycastHit hit;
        hits += physics::raycast(r.first, r.second, hit, 15.f);
        benchmark::DoNotOptimize(hit);
    }
    // Each ray adds 0 or 1, so this is the share of rays that hit something.
    state.counters["hit_rate"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_Raycast);

void BM_OverlapSphere10(benchmark::State& state) {
    PhysicsArena arena;
    std::vector<vec3> centers;
    for (int i = 0; i < 256; ++i) centers.push_back(freeSpot(arena.rnd, arena.boxes) + vec3(0, 0.5f, 0));
    size_t i = 0;
    long found = 0;
    Collider* buf[10];
    for (auto _ : state) {
        found += physics::overlapSphere(centers[i++ & 255], float(state.range(0)), buf, 10);
        benchmark::DoNotOptimize(buf);
    }
    // Average result per query; the buffer has room for 10 colliders.
    state.counters["found"] = double(found) / double(state.iterations());
}
BENCHMARK(BM_OverlapSphere10)->Arg(3)->Arg(8);

// One step with the ten characters moved by code since the last one.
void BM_PhysicsStep(benchmark::State& state) {
    PhysicsArena arena;
    float t = 0.f;
    for (auto _ : state) {
        t += 0.02f;
        for (size_t k = 0; k < arena.characters.size(); ++k) {
            Transform& tr = arena.characters[k]->transform();
            // Each step is 0.05 long and its heading turns by 0.02 radians, so these moves trace a
            // circle of radius 0.05 / 0.02 = 2.5 in about 314 steps and do not drift out of the
            // arena. Adding k gives each character a different heading.
            tr.setPosition(tr.position() + vec3(0.05f * std::sin(t + float(k)), 0, 0.05f * std::cos(t + float(k))));
        }
        arena.a.physics().step(0.02f);
    }
}
BENCHMARK(BM_PhysicsStep);

// The sight queries of the arena workload among N characters (characters'
// layer, radius 8, 10-entry buffer; rays from one character's eyes to
// another's against world and characters): the cost per query should not
// grow with N.
struct CrowdArena {
    ArenaEngine a;
    std::vector<Footprint> boxes;
    std::vector<NavMeshAgent*> characters;
    Random rnd{7};
    explicit CrowdArena(int n) {
        boxes = buildArena(*a.scene, rnd);
        for (int i = 0; i < n; ++i) characters.push_back(&addCharacter(*a.scene, freeSpot(rnd, boxes)));
        a.engine->frame(1.f / 60.f);
        a.physics().step(0.02f);
    }
    // Any index is accepted because it wraps round the characters, but there must be at least one,
    // or the modulo divides by zero.
    vec3 eye(size_t i) const { return characters[i % characters.size()]->transform().position() + vec3(0, 0.5f, 0); }
};

void BM_CrowdOverlap(benchmark::State& state) {
    CrowdArena arena(int(state.range(0)));
    size_t i = 0;
    long found = 0;
    Collider* buf[10];
    for (auto _ : state) {
        found += physics::overlapSphere(arena.eye(i++), 8.f, buf, 10, 1u << kCharacterLayer);
        benchmark::DoNotOptimize(buf);
    }
    state.counters["found"] = double(found) / double(state.iterations());
}
BENCHMARK(BM_CrowdOverlap)->Arg(10)->Arg(200)->Arg(500);

void BM_CrowdRay(benchmark::State& state) {
    CrowdArena arena(int(state.range(0)));
    size_t i = 0;
    int hits = 0;
    for (auto _ : state) {
        // The two indices differ by 6i + 3, which is odd, so with the even counts registered below
        // a character is never paired with itself. With 10 characters, i = 1 looks from 1 to 10 %
        // 10 = 0. An odd count could give a ray of zero length.
        vec3 from = arena.eye(i), to = arena.eye(i * 7 + 3);
        ++i;
        physics::RaycastHit hit;
        // The reach goes 0.5 beyond the other character's eye point, so the ray does not stop
        // right at it.
        hits += physics::raycast(from, to - from, hit, glm::length(to - from) + 0.5f,
                                 (1u << kWorldLayer) | (1u << kCharacterLayer));
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_rate"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_CrowdRay)->Arg(10)->Arg(200)->Arg(500);

}  // namespace
}  // namespace rb::bench
