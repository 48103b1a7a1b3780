#include "app/content_check.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/key_check.h"

#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/scene_manager.h"
#include "engine/scene/content.h"
#include "engine/scene/load_context.h"
#include "game/player/player_controller.h"

namespace rb {

namespace {

namespace fs = std::filesystem;

// Overlap tests (sight, melee range) look at the first this many colliders
// around a point, in creation order.
constexpr int kOverlapSlots = 10;

std::string at(const std::string& file, const Component& c, const std::string& field) {
    return file + ": object '" + c.object().path() + "', component " + c.typeName() + ", field '" + field + "'";
}

bool isNeeded(const TypeInfo& type, const std::string& unset) {
    for (const std::string& n : type.needed)
        if (unset == n || unset.rfind(n + ".", 0) == 0 || unset.rfind(n + "[", 0) == 0) return true;
    return false;
}

void checkComponent(const std::string& file, Component& c, std::vector<std::string>& faults) {
    const TypeInfo* type = c.typeInfo();
    if (!type) return;
    void* self = type->self(c);
    for (const FieldInfo& f : type->record.fields) {
        if (!f.collectUnset) continue;
        std::vector<std::string> unset;
        f.collectUnset(self, unset);
        for (const std::string& u : unset)
            if (isNeeded(*type, u)) faults.push_back(at(file, c, u) + ": unset, and the component needs it");
    }
    for (const LoadCheck& audit : type->audits) {
        std::string problem = audit.run(c);
        if (!problem.empty()) faults.push_back(at(file, c, audit.field) + ": " + problem);
    }
}

// The player among the first colliders: floor and wall pieces written before
// him can fill every slot of an enemy's overlap test, which then never sees him.
void checkColliderOrder(const std::string& file, Scene& scene, std::vector<std::string>& faults) {
    PlayerController* player = scene.findObjectOfType<PlayerController>(true);
    if (!player) return;
    int before = 0;
    for (Collider* c : scene.findObjectsOfType<Collider>(true)) {
        if (&c->object() == &player->object()) break;
        ++before;
    }
    if (before >= kOverlapSlots)
        faults.push_back(file + ": object '" + player->object().path() + "': " + std::to_string(before) +
                         " colliders come before the player in the file; overlap tests see only the first " +
                         std::to_string(kOverlapSlots) +
                         " around a point, so an enemy may never see him (write the "
                         "player before the floor and walls)");
}

void checkScene(Engine& engine, const std::string& name, int index, std::vector<std::string>& faults) {
    const std::string file = engine.content().sceneFile(name);
    if (!engine.content().exists(file)) {
        faults.push_back(file + ": missing (the build list names scene '" + name + "')");
        return;
    }
    std::unique_ptr<Scene> scene;
    try {
        scene = readSceneFile(engine, file, name, index);
    } catch (const LoadError& e) {
        faults.push_back(e.what());
        return;
    }
    for (SceneObject* o : scene->allObjects())
        for (auto& c : o->components()) checkComponent(file, *c, faults);
    checkColliderOrder(file, *scene, faults);
    checkLevelKey(engine.content(), file, *scene, faults);
}

// Every .json entry of templates/ but folders: a link that loops or leads
// nowhere is listed too, so that loading it reports it. Nothing here throws:
// the folder is walked with error codes, and a failing walk ends the list.
std::vector<std::string> templateFiles(const Content& content) {
    std::vector<std::string> out;
    std::error_code ec;
    fs::directory_iterator it(fs::path(content.root()) / "templates", ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        if (it->path().extension() == ".json" && !it->is_directory(kind))
            out.push_back("templates/" + it->path().filename().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

std::vector<std::string> checkContent(Engine& engine) {
    std::vector<std::string> faults;
    Content& content = engine.content();
    if (!content.exists("build.json")) faults.push_back("build.json: missing (the list of scenes by build index)");
    for (const std::string& path : templateFiles(content)) {
        try {
            content.loadTemplate(path);
        } catch (const LoadError& e) {
            faults.push_back(e.what());
        }
    }
    const auto& build = content.buildList();
    for (size_t i = 0; i < build.size(); ++i) checkScene(engine, build[i], int(i), faults);
    return faults;
}

int runContentCheck(Engine& engine) {
    std::vector<std::string> faults = checkContent(engine);
    for (const std::string& f : faults) std::printf("%s\n", f.c_str());
    if (!faults.empty()) {
        std::printf("%zu fault%s in %s\n", faults.size(), faults.size() == 1 ? "" : "s",
                    engine.content().root().c_str());
        return 1;
    }
    std::printf("%s: %zu scenes and %zu templates checked, no faults\n", engine.content().root().c_str(),
                engine.content().buildList().size(), templateFiles(engine.content()).size());
    return 0;
}

}  // namespace rb
