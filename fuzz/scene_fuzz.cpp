// A scene file: read as the game reads a level, then entered and run for a
// few frames, so the components' start-up sees the values that loaded. A
// broken file must be refused with a LoadError; anything else escaping, or a
// crash, is a finding.
#include <memory>

#include "engine/core/scene.h"
#include "engine/runtime/scene_manager.h"
#include "engine/scene/load_context.h"
#include "engine/scene/scene_loader.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/json_mutator.h"

RB_FUZZ_JSON_MUTATOR

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& world = rb::fuzz::FuzzWorld::get();
    world.put(data, size);
    std::unique_ptr<rb::Scene> scene;
    try {
        scene = rb::readSceneFile(world.engine(), world.content(), rb::fuzz::kInputPath, "Fuzz", -1);
    } catch (const rb::LoadError&) {
        return 0;
    }
    world.engine().replaceScene(std::move(scene));
    for (int i = 0; i < 3; ++i) world.engine().frame(1.f / 60.f);
    world.engine().replaceScene(std::make_unique<rb::Scene>(world.engine(), "Empty", -1));
    return 0;
}
