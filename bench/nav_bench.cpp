// Navigation in an arena of the game's size: mesh build, path queries, crowd updates.
#include <benchmark/benchmark.h>

#include "arena_scene.h"

namespace rb::bench {
namespace {

// Times mesh builds, path queries and crowd steps on arenas generated from seed 7, so runs can be
// compared. This adapter hands the seeded Random to randomPoint through its untyped pointer, which
// keeps the chosen points repeatable too. The query and crowd benchmarks build the mesh during
// setup, before they ask it for points.
float random01(void* r) { return static_cast<Random*>(r)->value01(); }

void BM_NavBuild(benchmark::State& state) {
    ArenaEngine a;
    Random rnd(7);
    buildArena(*a.scene, rnd);
    for (auto _ : state) benchmark::DoNotOptimize(a.nav().build(*a.scene));
    state.counters["polygons"] = a.nav().polygonCount();
}
BENCHMARK(BM_NavBuild)->Unit(benchmark::kMillisecond);

void BM_PathQuery(benchmark::State& state) {
    ArenaEngine a;
    Random rnd(7);
    buildArena(*a.scene, rnd);
    a.nav().build(*a.scene);
    std::vector<std::pair<vec3, vec3>> pairs;
    for (int i = 0; i < 256; ++i) {
        vec3 p, q;
        a.nav().randomPoint(random01, &rnd, p);
        a.nav().randomPoint(random01, &rnd, q);
        pairs.push_back({p, q});
    }
    std::vector<vec3> corners;
    size_t i = 0;
    for (auto _ : state) {
        // The mask works as a modulo because there are 256 pairs, a power of two: query 256 uses
        // pair 0 again.
        auto& pq = pairs[i++ & 255];
        benchmark::DoNotOptimize(a.nav().findPath(pq.first, pq.second, corners));
    }
}
BENCHMARK(BM_PathQuery)->Unit(benchmark::kMicrosecond);

// One crowd step with N agents walking to random points.
void BM_CrowdUpdate(benchmark::State& state) {
    ArenaEngine a;
    Random rnd(7);
    auto boxes = buildArena(*a.scene, rnd);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < state.range(0); ++i) agents.push_back(&addCharacter(*a.scene, freeSpot(rnd, boxes)));
    a.nav().build(*a.scene);
    auto retarget = [&](NavMeshAgent& ag) {
        vec3 p;
        // When no point is found the agent keeps its state, and the timed loop tries again while
        // it has no path.
        if (a.nav().randomPoint(random01, &rnd, p)) ag.setDestination(p);
    };
    for (auto* ag : agents) retarget(*ag);
    for (auto _ : state) {
        // Choosing new targets is kept off the clock, so the figure covers stepCrowd alone.
        state.PauseTiming();
        for (auto* ag : agents)
            if (!ag->hasPath()) retarget(*ag);
        state.ResumeTiming();
        a.nav().stepCrowd(1.f / 60.f);
    }
}
BENCHMARK(BM_CrowdUpdate)->Arg(10)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rb::bench
