// A scene file: read as the game reads a level, then entered and run for a
// few frames, so the components' start-up sees the values that loaded. A
// broken file must be refused with a LoadError; anything else escaping, or a
// crash, is a finding.
//
// The templates a scene places travel in the input too, under the comment key
// "//templates" (which the loader skips): {"templates/enemy.json": {...}}.
// Each is written over the shipped file for this input and put back after it,
// so the tree mutator changes the templates as it changes the scene. The
// seeds carry the templates each shipped scene places (scripts/fuzz.sh).
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/scene.h"
#include "engine/runtime/scene_manager.h"
#include "engine/scene/json_text.h"
#include "engine/scene/load_context.h"
#include "engine/scene/scene_loader.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/json_mutator.h"

RB_FUZZ_JSON_MUTATOR

namespace {

namespace fs = std::filesystem;

// A template path the input may replace: one file of templates/.
bool isTemplatePath(const std::string& p) {
    return p.size() > 15 && p.rfind("templates/", 0) == 0 && p.find('/', 10) == std::string::npos &&
           p.compare(p.size() - 5, 5, ".json") == 0 && p.find("..") == std::string::npos;
}

// The templates of one input, written for it and put back as they shipped.
class BundledTemplates {
public:
    BundledTemplates(const uint8_t* data, size_t size) {
        std::string_view text(reinterpret_cast<const char*>(data), size);
        if (rb::jsonNesting(text) > rb::kMaxJsonDepth) return;  // refused by the loader before it looks
        nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
        if (!doc.is_object() || !doc.contains("//templates") || !doc["//templates"].is_object()) return;
        auto& world = rb::fuzz::FuzzWorld::get();
        for (auto& [path, tmpl] : doc["//templates"].items()) {
            if (!isTemplatePath(path) || m_shipped.size() >= 32) continue;
            fs::path file = world.root() / path;
            std::optional<std::string> before;
            if (std::ifstream in(file, std::ios::binary); in)
                before.emplace(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            m_shipped.emplace(file, std::move(before));
            std::ofstream(file, std::ios::binary | std::ios::trunc) << tmpl.dump();
        }
    }
    ~BundledTemplates() {
        std::error_code ec;
        for (auto& [file, before] : m_shipped) {
            if (before) std::ofstream(file, std::ios::binary | std::ios::trunc) << *before;
            else fs::remove(file, ec);
        }
    }

private:
    std::map<fs::path, std::optional<std::string>> m_shipped;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& world = rb::fuzz::FuzzWorld::get();
    world.put(data, size);
    BundledTemplates templates(data, size);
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
