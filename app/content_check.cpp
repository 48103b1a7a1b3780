/*
 * Loads scenes and templates without playing them and gathers what is wrong in one ContentReport.
 * reviewContent drives the work, checkContent passes on its errors, and runContentCheck prints the
 * report and turns it into an exit code. checkScene loads one scene, runs the component, collider,
 * key and play checks on it, and may add its facts to the campaign list. The build list is walked
 * in order and compared only at the end, because the campaign rules look at neighbouring levels. A
 * LoadError is caught per file, so one broken file does not hide the faults of the next.
 */
#include "app/content_check.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/campaign_check.h"
#include "app/key_check.h"
#include "app/play_check.h"

#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/scene_manager.h"
#include "engine/scene/content.h"
#include "engine/scene/load_context.h"
#include "game/flow/match_controller.h"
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

// An unset name can point inside a needed field, so a prefix counts too: a needed "points" matches
// "points", "points.x" and "points[2]", but not "pointsMax". rfind with position 0 tests only the
// start of the string.
bool isNeeded(const TypeInfo& type, const std::string& unset) {
    for (const std::string& n : type.needed)
        if (unset == n || unset.rfind(n + ".", 0) == 0 || unset.rfind(n + "[", 0) == 0) return true;
    return false;
}

// Two sources of faults: needed fields that were left unset, and the type's own audits, which
// answer with an empty string when they find nothing.
void checkComponent(const std::string& file, Component& c, std::vector<std::string>& faults) {
    const TypeInfo* type = c.typeInfo();
    if (!type) return;
    void* self = type->self(c);
    for (const FieldInfo& f : type->record.fields) {
        // Only fields with a collector can tell what is unset; the others are passed over, even if
        // the type lists them as needed.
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
    // Relies on the colliders coming in creation order. The count stops at the player's first
    // collider: with 9 before it he takes the last of the 10 slots, with 10 before it he gets
    // none.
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

// `index` is the scene's place in the build list, or negative when it is not listed. It picks the
// wording for a missing file and decides whether the scene can join the campaign.
void checkScene(Engine& engine, const std::string& name, int index, ContentReport& report,
                std::vector<LevelFacts>& campaign) {
    const std::string file = engine.content().sceneFile(name);
    if (!engine.content().exists(file)) {
        report.errors.push_back(file + (index >= 0 ? ": missing (the build list names scene '" + name + "')"
                                                   : ": missing (no scene '" + name + "' in the content folder)"));
        return;
    }
    // Counted before the load, so a scene that fails to load is still in the summary, while a
    // missing file is not.
    ++report.scenes;
    std::unique_ptr<Scene> scene;
    try {
        scene = readSceneFile(engine, file, name, index);
    } catch (const LoadError& e) {
        report.errors.push_back(e.what());
        return;
    }
    std::vector<std::string>& faults = report.errors;
    for (SceneObject* o : scene->allObjects())
        for (auto& c : o->components()) checkComponent(file, *c, faults);
    checkColliderOrder(file, *scene, faults);
    checkLevelKey(engine.content(), file, *scene, faults);
    CheckFindings play;
    checkPlay(engine, file, *scene, play);
    report.errors.insert(report.errors.end(), play.errors.begin(), play.errors.end());
    report.warnings.insert(report.warnings.end(), play.warnings.begin(), play.warnings.end());
    // Build index 0 and unlisted scenes stay out of the campaign, and so does a scene without a
    // MatchController. The levels on either side of one left out are then compared with each
    // other.
    if (index >= 1 && scene->findObjectOfType<MatchController>(true))
        campaign.push_back(factsOf(engine.content(), *scene, name));
}

// Every .json entry of templates/ but folders: a link that loops or leads
// nowhere is listed too, so that loading it reports it. Nothing here throws:
// the folder is walked with error codes, and a failing walk ends the list.
std::vector<std::string> templateFiles(const Content& content) {
    std::vector<std::string> out;
    std::error_code ec;
    fs::directory_iterator it(fs::path(content.root()) / "templates", ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        // A separate error code, so that a link whose target cannot be examined does not set `ec`
        // and end the walk.
        std::error_code kind;
        if (it->path().extension() == ".json" && !it->is_directory(kind))
            out.push_back("templates/" + it->path().filename().string());
    }
    // Directory order is unspecified; sorting gives the same report order on each run.
    std::sort(out.begin(), out.end());
    return out;
}

// The scenes of the content folder's scenes/ that the build list leaves out
// (tests and benchmarks), by name.
std::vector<std::string> unlistedScenes(const Content& content) {
    std::vector<std::string> out;
    std::error_code ec;
    // With the error code, a missing folder yields an empty range instead of an exception from the
    // constructor.
    for (auto& entry : fs::directory_iterator(fs::path(content.root()) / "scenes", ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        const std::string name = entry.path().stem().string();
        if (content.buildIndexOf(name) < 0) out.push_back(name);
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

ContentReport reviewContent(Engine& engine, const std::string& onlyScene) {
    ContentReport report;
    Content& content = engine.content();
    std::vector<LevelFacts> campaign;
    // One scene alone has no neighbours to compare, so its facts are dropped and the templates and
    // build list are not looked at.
    if (!onlyScene.empty()) {
        checkScene(engine, onlyScene, content.buildIndexOf(onlyScene), report, campaign);
        return report;
    }
    if (!content.exists("build.json"))
        report.errors.push_back("build.json: missing (the list of scenes by build index)");
    for (const std::string& path : templateFiles(content)) {
        ++report.templates;
        try {
            // The result is not used: the load is done for the LoadError it may throw.
            content.loadTemplate(path);
        } catch (const LoadError& e) {
            report.errors.push_back(e.what());
        }
    }
    const auto& build = content.buildList();
    for (size_t i = 0; i < build.size(); ++i) checkScene(engine, build[i], int(i), report, campaign);
    // The -1 keeps these scenes out of the campaign comparison.
    for (const std::string& name : unlistedScenes(content)) checkScene(engine, name, -1, report, campaign);
    checkCampaign(campaign, report.warnings);
    return report;
}

std::vector<std::string> checkContent(Engine& engine) { return reviewContent(engine).errors; }

namespace {

// Lines alike but for their scene file (a template placed by every level)
// are printed once, with the number of other scenes they come from.
void printGrouped(const std::vector<std::string>& lines, const char* prefix) {
    std::vector<std::pair<std::string, std::vector<std::string>>> groups;  // text after the file, its files
    for (const std::string& l : lines) {
        // Splits "scenes/a.json: object 'Lamp'..." into file and rest. If scenes/b.json has the
        // same rest, the line is printed once, as "scenes/a.json (and 1 other scene): object
        // 'Lamp'...".
        const size_t cut = l.find(": object '");
        const bool inScene = l.rfind("scenes/", 0) == 0 && cut != std::string::npos;
        const std::string file = inScene ? l.substr(0, cut) : "";
        const std::string rest = inScene ? l.substr(cut) : l;
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == rest; });
        // A line that is not about a scene's object opens its own group even when repeated. Its
        // file is empty and its text whole, so it prints unchanged.
        if (it == groups.end() || !inScene) groups.push_back({rest, {file}});
        else it->second.push_back(file);
    }
    for (const auto& [rest, files] : groups) {
        std::string where = files.front();
        if (files.size() > 1)
            where += " (and " + std::to_string(files.size() - 1) + " other scene" + (files.size() > 2 ? "s" : "") + ")";
        std::printf("%s%s%s\n", prefix, where.c_str(), rest.c_str());
    }
}

}  // namespace

int runContentCheck(Engine& engine, const std::string& onlyScene) {
    const ContentReport report = reviewContent(engine, onlyScene);
    printGrouped(report.errors, "");
    printGrouped(report.warnings, "warning: ");
    auto count = [](size_t n, const char* what) {
        return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
    };
    const std::string read = count(report.scenes, "scene") +
                             (onlyScene.empty() ? " and " + count(report.templates, "template") : std::string());
    std::printf("%s: %s checked, %s, %s\n", engine.content().root().c_str(), read.c_str(),
                count(report.errors.size(), "error").c_str(), count(report.warnings.size(), "warning").c_str());
    // Warnings are printed and counted but leave the exit code at 0.
    return report.errors.empty() ? 0 : 1;
}

}  // namespace rb
