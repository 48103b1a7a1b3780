// A template file: checked as a scene that uses it would check it, then
// spawned twice into a running scene (references resolve per copy) and run.
#include <memory>

#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/scene/load_context.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/json_mutator.h"

RB_FUZZ_JSON_MUTATOR

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& world = rb::fuzz::FuzzWorld::get();
    world.put(data, size);
    std::shared_ptr<const rb::Template> tmpl;
    try {
        tmpl = world.content().loadTemplate(rb::fuzz::kInputPath);
    } catch (const rb::LoadError&) {
        return 0;
    }
    rb::Engine& engine = world.engine();
    engine.replaceScene(std::make_unique<rb::Scene>(engine, "Spawns", -1));
    for (int i = 0; i < 2; ++i) {
        world.content().instantiate(*engine.activeScene(), *tmpl, rb::vec3(float(i), 0, 0), rb::identityQuat());
        engine.frame(1.f / 60.f);
    }
    engine.replaceScene(std::make_unique<rb::Scene>(engine, "Empty", -1));
    return 0;
}
