// The enemies' share of a frame: the sight test against the player in a
// shipped level, and whole frames of that level while its enemies play.
// Run from the repository root (the level is read from content/).
#include <benchmark/benchmark.h>

#include "engine/core/services.h"
#include "engine/platform/preferences.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/register_engine.h"
#include "engine/runtime/scene_manager.h"
#include "engine/scene/content.h"
#include "game/enemies/enemy_body.h"
#include "game/enemies/enemy_sight.h"
#include "game/flow/match_controller.h"
#include "game/player/player_controller.h"
#include "game/register_game.h"

namespace rb::bench {
namespace {

struct Level {
    Engine engine;
    bool ok = false;
    explicit Level(const char* name) {
        engine.setQuiet(true);
        registerEngineTypes(engine);
        registerGameTypes(engine.registry());
        engine.content().setRoot("content");
        engine.prefs().open("");
        engine.random().reseed(7);
        if (!engine.content().exists("build.json")) return;
        engine.content().loadBuildList();
        ok = engine.scenes().loadNow(name);
        if (!ok) return;
        engine.services().input.joystick = vec2(0.f, 1.f);  // the first push starts the level
        for (int i = 0; i < 10; ++i) engine.frame(1.f / 60.f);
        engine.services().input.joystick = vec2(0.f);
    }
};

// One sight test of the first enemy against the player (overlap query, cone, ray).
void BM_SightTest(benchmark::State& state) {
    Level l("Level3");
    if (!l.ok) return state.SkipWithError("Level3 did not load (run from the repository root)");
    Character& e = *MatchController::instance->enemies[0];
    Ref<Transform> watcher(&e.transform());
    Ref<Transform> target(&PlayerController::instance->transform());
    EnemySight& g = *e.getComponent<EnemySight>();
    for (auto _ : state) benchmark::DoNotOptimize(EnemySight::canSee(watcher, target, 180.f, g.radius));
}
BENCHMARK(BM_SightTest)->Unit(benchmark::kMicrosecond);

// A whole frame of the level with four enemies fetching guns, chasing and firing.
void BM_LevelFrameWithEnemies(benchmark::State& state) {
    Level l("Level3");
    if (!l.ok) return state.SkipWithError("Level3 did not load (run from the repository root)");
    for (auto _ : state) l.engine.frame(1.f / 60.f);
    state.counters["enemies"] = double(MatchController::instance ? MatchController::instance->enemies.size() : 0);
}
BENCHMARK(BM_LevelFrameWithEnemies)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rb::bench
