// Costs of the engine core: hook dispatch, events, tweens, delayed calls,
// scene loading, reading an animation controller. Targets on one core:
// dispatch <= 20 ns per component, 10,000 tweens <= 1 ms per frame, a
// 500-object scene loaded in <= 20 ms, a controller of 65,536 states in
// <= 100 ms (and O(N)).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/core/event.h"
#include <nlohmann/json.hpp>

#include "engine/animation/animator_controller.h"
#include "engine/core/registry.h"
#include "engine/platform/preferences.h"
#include "engine/runtime/behaviour.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/register_engine.h"
#include "engine/runtime/scene_manager.h"
#include "engine/scene/content.h"
#include "engine/scene/type_builder.h"
#include "engine/tween/tween.h"
#include "game/register_game.h"

namespace rb {
namespace {

// Times the engine core one job at a time: a benchmark prepares its objects first, and the library
// clocks only the loop over state. All but the controller benchmark start from a fresh Fixture, an
// engine with its types registered and an empty scene, so no load carries over between them.
// Ticker is the common load: its update hook is dispatched, its speed field is filled from a scene
// file, and its poke operation is reached by name through delayed calls.
class Ticker : public Component {
public:
    int ticks = 0;
    float speed = 1;
    void update() override { ++ticks; }
    void poke() { ++ticks; }
};

// The strings join the parts: the scene file of BM_Load500ObjectScene names the type and its
// field, and invoke names poke, so a rename here must be made there too.
void registerBenchTypes(Registry& r) {
    TypeBuilder<Ticker>(r, "Ticker").field("speed", &Ticker::speed).op("poke", &Ticker::poke);
}

struct Fixture {
    Engine engine;
    Fixture() {
        engine.setQuiet(true);
        registerEngineTypes(engine);
        registerGameTypes(engine.registry());
        registerBenchTypes(engine.registry());
        engine.prefs().open("");
        engine.replaceScene(std::make_unique<Scene>(engine, "Bench", 0));
    }
    Scene& scene() { return *engine.activeScene(); }
};

void BM_UpdateDispatch(benchmark::State& state) {
    Fixture f;
    for (int i = 0; i < 1000; ++i) f.scene().createObject("T").addComponent<Ticker>();
    f.scene().runPendingStarts();
    for (auto _ : state) f.scene().runUpdate();
    state.SetItemsProcessed(state.iterations() * 1000);
    // kIsRate divides the count by the measured time and kInvert turns that into seconds per
    // component: 100,000 iterations in 1 s are 1e8 components, so 1e-8, or 10 ns.
    state.counters["ns_per_component"] = benchmark::Counter(double(state.iterations()) * 1000,
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateDispatch);

void BM_EventRaise100Listeners(benchmark::State& state) {
    Fixture f;
    auto& t = f.scene().createObject("T").addComponent<Ticker>();
    Event ev;  // unnamed: no trace record
    int hits = 0;
    for (int i = 0; i < 100; ++i) ev.subscribe(&t, [&hits] { ++hits; });
    for (auto _ : state) ev.raise();
    // Hands the total to the library so that the compiler can't drop the increments as unused.
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_EventRaise100Listeners);

void BM_Tick10000Tweens(benchmark::State& state) {
    Fixture f;
    std::vector<SceneObject*> objs;
    for (int i = 0; i < 100; ++i) objs.push_back(&f.scene().createObject("O"));
    // Each object carries 100 tweens of one kind, since i and i % 100 are both odd or both even:
    // object 1 gets the scale tweens 1, 101, 201 and so on. The duration of 1e9 s keeps them from
    // finishing, so the load stays level however many ticks are timed.
    for (int i = 0; i < 10000; ++i) {
        SceneObject& o = *objs[size_t(i % 100)];
        if (i % 2) f.engine.tweens().scale(o, vec3(2), 1e9f).setEase(Ease::OutBack);
        else f.engine.tweens().value(&o, 0, 1, 1e9f, [](float) {});
    }
    for (auto _ : state) f.engine.tweens().tick(1.f / 60.f, 1.f / 60.f);
    state.counters["tweens"] = double(f.engine.tweens().activeCount());
}
BENCHMARK(BM_Tick10000Tweens)->Unit(benchmark::kMicrosecond);

void BM_Schedule10000DelayedCalls(benchmark::State& state) {
    Fixture f;
    auto& t = f.scene().createObject("T").addComponent<Ticker>();
    for (auto _ : state) {
        // Delays run from 0 to 0.009 s and the two ticks below move time on by 0.02 s, so one
        // round's calls fall due before the next round adds its own.
        for (int i = 0; i < 10000; ++i) t.invoke("poke", 0.001f * float(i % 10));
        for (int k = 0; k < 2; ++k) {
            f.engine.time().time += 0.01;
            f.engine.scheduler().tick(f.engine.time());
        }
    }
    benchmark::DoNotOptimize(t.ticks);
}
BENCHMARK(BM_Schedule10000DelayedCalls)->Unit(benchmark::kMillisecond);

void BM_Load500ObjectScene(benchmark::State& state) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / "rb_bench_content";
    fs::create_directories(root / "scenes");
    {
        // The enclosing block closes the stream, so the file is fully written before loadNow reads
        // it.
        std::ofstream out(root / "scenes" / "Big.json");
        out << "{\"objects\": [";
        for (int i = 0; i < 500; ++i) {
            if (i) out << ",";
            // Objects stand in rows of 30, so object 31 is at (1, 0, 1). Every fifth has a child,
            // which makes 600 objects in all.
            out << "{\"name\": \"Obj" << i << "\", \"position\": [" << i % 30 << ", 0, " << i / 30
                << "], \"components\": [{\"type\": \"Ticker\", \"speed\": 2}]"
                << (i % 5 == 0 ? ", \"children\": [{\"name\": \"Child\"}]" : "") << "}";
        }
        out << "]}";
    }
    Fixture f;
    f.engine.content().setRoot(root.string());
    for (auto _ : state) {
        bool ok = f.engine.scenes().loadNow("Big");
        if (!ok) state.SkipWithError("scene did not load");
    }
    fs::remove_all(root);
}
BENCHMARK(BM_Load500ObjectScene)->Unit(benchmark::kMillisecond);

// An animation controller of N states read from its parsed file: linear in N,
// as each name is looked up among the earlier ones, not compared with each.
void BM_ControllerOfNStates(benchmark::State& state) {
    nlohmann::json j = {{"type", "AnimatorController"}, {"states", nlohmann::json::array()}};
    for (int64_t i = 0; i < state.range(0); ++i) j["states"].push_back({{"name", "state" + std::to_string(i)}});
    for (auto _ : state) benchmark::DoNotOptimize(AnimatorController::fromJson(j, "bench.json"));
    state.SetComplexityN(state.range(0));
}
// Runs 1024, 4096, 16384 and 65536 states; Complexity fits a growth curve to the four times.
BENCHMARK(BM_ControllerOfNStates)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rb
