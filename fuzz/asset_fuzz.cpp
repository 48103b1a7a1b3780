// A data asset file (level count, sound list, mesh, ...): read as the type
// its "type" names, the way a scene's {"asset": ...} field reads it.
#include <nlohmann/json.hpp>

#include "engine/core/registry.h"
#include "engine/scene/load_context.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/json_mutator.h"

RB_FUZZ_JSON_MUTATOR

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& world = rb::fuzz::FuzzWorld::get();
    world.put(data, size);
    // Only the type name is taken from a first look; the loader reads the file itself.
    nlohmann::json j = nlohmann::json::parse(data, data + size, nullptr, false, true);
    std::string type = "LevelAsset";
    if (j.is_object() && j.contains("type") && j["type"].is_string()) type = j["type"].get<std::string>();
    const rb::Registry::AssetType* at = world.engine().registry().findAsset(type);
    if (!at) at = world.engine().registry().findAsset(std::string_view("LevelAsset"));
    try {
        world.content().loadAsset(at->type, rb::fuzz::kInputPath);
    } catch (const rb::LoadError&) {}
    return 0;
}
