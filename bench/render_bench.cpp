// The renderer's work on the processor each frame, without a GPU: gathering
// the benchmark arena (10 posed characters, walls, pickups, rings, bars,
// labels and the level UI) into a draw list, and posing one figure.
// Target on one core: gathering the arena <= 0.3 ms a frame.
// Run from the repository root (it reads content/scenes/BenchArena.json).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/animation/animator_controller.h"
#include "engine/core/registry.h"
#include "engine/platform/preferences.h"
#include "engine/render/character_pose.h"
#include "engine/render/null_renderer.h"
#include "engine/runtime/behaviour.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/register_engine.h"
#include "engine/runtime/scene_manager.h"
#include "engine/scene/content.h"
#include "game/register_game.h"

namespace rb {
namespace {

struct Arena {
    Engine engine;
    bool ok = false;
    Arena() {
        engine.setQuiet(true);
        registerEngineTypes(engine);
        registerGameTypes(engine.registry());
        engine.prefs().open("");
        engine.random().reseed(1);
        for (const char* root : {"content", "../content"})
            if (std::filesystem::exists(std::string(root) + "/scenes/BenchArena.json")) engine.content().setRoot(root);
        ok = engine.scenes().loadNow("BenchArena");
        for (int i = 0; ok && i < 120; ++i) engine.frame(1.f / 60.f);  // everyone on the move
    }
};

void BM_GatherArena(benchmark::State& state) {
    Arena a;
    if (!a.ok) {
        state.SkipWithError("content/scenes/BenchArena.json did not load (run from the repository root)");
        return;
    }
    NullRenderer r;
    for (auto _ : state) {
        r.render(a.engine, {540, 960}, 1.f / 60.f);
        benchmark::DoNotOptimize(r.stats().meshes);
    }
    state.counters["shapes"] = r.stats().meshes;
    state.counters["characters"] = r.stats().characters;
}
BENCHMARK(BM_GatherArena)->Unit(benchmark::kMicrosecond);

void BM_PoseFigure(benchmark::State& state) {
    AnimMotion run;
    run.name = "run";
    run.params["weapon"] = 1;
    float t = 0;
    for (auto _ : state) {
        CharacterPose p = buildPose(motionAngles(run, t, 0.6f), 2.f);
        benchmark::DoNotOptimize(p);
        t += 1.f / 60.f;
    }
}
BENCHMARK(BM_PoseFigure);

}  // namespace
}  // namespace rb
