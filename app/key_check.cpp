/*
 * Finds what brings a key into a level, then checks that it has a television to unlock and a point
 * to fly to. keyHolder does the search, over the loaded scene and the templates its components
 * refer to. Its answer serves both entry points: levelHasKey only asks whether it is empty, and
 * checkLevelKey quotes it in the messages.
 */
#include "app/key_check.h"

#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/scene.h"
#include "engine/scene/content.h"
#include "engine/scene/load_context.h"
#include "game/flow/match_controller.h"
#include "game/characters/health.h"
#include "game/characters/ragdoll.h"
#include "game/world/level_key.h"
#include "game/world/television.h"

namespace rb {

namespace {

// A key comes into a level written in it or spawned later from a template: a
// ragdoll that drops one, itself the template of a character's death.
bool describesKey(Content& content, const Json& node, std::set<std::string>& seen) {
    // Walks the JSON depth first and stops at the first key found. `seen` belongs to one search
    // and ends loops such as a template A that names B, which names A again.
    if (node.is_array()) {
        for (const Json& v : node)
            if (describesKey(content, v, seen)) return true;
        return false;
    }
    if (!node.is_object()) return false;
    if (node.contains("type") && node["type"] == "Key") return true;
    if (node.contains("template") && node["template"].is_string()) {
        const std::string path = node["template"].get<std::string>();
        // A path already in the set needs no second walk: it is either still being walked further
        // up or held no key, since a find ends the whole search.
        if (seen.insert(path).second) {
            try {
                if (auto t = content.loadTemplate(path); t && t->root && describesKey(content, *t->root, seen))
                    return true;
            } catch (const LoadError&) {
                // A broken template is reported on its own.
            }
        }
    }
    for (const auto& [name, value] : node.items())
        if (name != "//" && describesKey(content, value, seen)) return true;
    return false;
}

bool templateHoldsKey(Content& content, const TemplateRef& ref) {
    if (!ref || !ref.tmpl->root) return false;
    // The walk starts inside this template, so its own path is entered first; a reference back to
    // it is then skipped.
    std::set<std::string> seen{ref.tmpl->path};
    return describesKey(content, *ref.tmpl->root, seen);
}

// "object 'X', component C, field 'f'" of the component that brings the key.
std::string keyHolder(Content& content, Scene& scene) {
    // Returns on its first pass, so only one holder is named even if there are several. A key
    // placed in the scene comes before one dropped by a ragdoll in it, and last comes the ragdoll
    // of a character's death. An empty string means no key.
    for (LevelKey* k : scene.findObjectsOfType<LevelKey>(true))
        return "object '" + k->object().path() + "', component Key";
    for (Ragdoll* r : scene.findObjectsOfType<Ragdoll>(true))
        if (templateHoldsKey(content, r->key))
            return "object '" + r->object().path() + "', component Ragdoll, field 'key'";
    for (Health* h : scene.findObjectsOfType<Health>(true))
        if (templateHoldsKey(content, h->ragdoll))
            return "object '" + h->object().path() + "', component Health, field 'ragdoll'";
    return "";
}

}  // namespace

bool levelHasKey(Content& content, Scene& scene) { return !keyHolder(content, scene).empty(); }

void checkLevelKey(Content& content, const std::string& file, Scene& scene, std::vector<std::string>& faults) {
    const std::string holder = keyHolder(content, scene);
    const std::vector<Television*> tvs = scene.findObjectsOfType<Television>(true);
    // A level with neither key nor television adds nothing, because the loop has nothing to run
    // over. The checks after this block can count on a holder.
    if (holder.empty()) {
        for (Television* tv : tvs)
            faults.push_back(file + ": object '" + tv->object().path() +
                             "', component Television: the level holds no key to unlock it, so it stays locked");
        return;
    }
    if (tvs.empty())
        faults.push_back(file + ": " + holder +
                         ": brings the level key but the level has no Television for it to unlock "
                         "(place templates/television.json)");
    MatchController* gm = scene.findObjectOfType<MatchController>(true);
    // Independent of the television check above, so a level that lacks both gets two faults.
    if (!gm) faults.push_back(file + ": " + holder + ": brings the level key but the level has no Gamemanager");
    else if (!gm->keyCollectPoint)
        faults.push_back(file + ": object '" + gm->object().path() +
                         "', component Gamemanager, field 'keymoveingpoint': unset, and the level holds a key (" +
                         holder + "): the collected key has nowhere to fly (Television/KeyPoint)");
}

}  // namespace rb
