/*
 * Reads files from under one content folder and caches the templates and assets made from them.
 * Paths are checked by resolve(), and files are noted in m_reads until takeReads() collects them.
 * A template must pass a trial build before it is cached for use, and instantiate() later builds
 * objects from its kept JSON. Load failures travel as LoadError, which exists() turns into false
 * and instantiate() into a logged message and nullptr.
 */
#include "engine/scene/content.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/engine_context.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/scene/field_codecs.h"
#include "engine/scene/json_text.h"
#include "engine/scene/load_context.h"
#include "engine/scene/loader_parts.h"
#include "engine/scene/scene_loader.h"

namespace rb {

namespace fs = std::filesystem;

const Template& TemplateRef::operator*() const {
    if (!tmpl) throwMissing("Template", "template");
    return *tmpl;
}

Content::Content(Registry& registry) : m_registry(registry) {}
Content::~Content() = default;

std::string Content::resolve(const std::string& relative) const {
    fs::path p(relative);
    // Joining an absolute path to the root would drop the root, and an empty one would name the
    // folder itself.
    if (relative.empty() || p.is_absolute())
        throw LoadError("path '" + relative + "' must be relative to the content folder");
    // Normalising comes first: "a/../b.json" passes as "b.json", while "a/../../b.json" keeps a
    // ".." and is refused.
    for (auto& part : p.lexically_normal())
        if (part == "..") throw LoadError("path '" + relative + "' leaves the content folder");
    // The text stays inside; a link inside the folder may still lead out of it,
    // so the path is held to the folder again once every link is followed.
    std::error_code ec;
    fs::path root = fs::weakly_canonical(fs::absolute(m_root, ec), ec);
    // The weak form accepts a path whose tail does not exist, so a missing file is left for
    // readText() to report.
    fs::path full = ec ? fs::path() : fs::weakly_canonical(root / p.lexically_normal(), ec);
    if (ec) throw LoadError("path '" + relative + "' cannot be resolved: " + ec.message());
    // Compares whole path components: for a root /game/content, /game/content2/a.json is refused,
    // though a plain text prefix would match.
    auto [r, f] = std::mismatch(root.begin(), root.end(), full.begin(), full.end());
    if (r != root.end()) throw LoadError("path '" + relative + "' leads out of the content folder through a link");
    return full.string();
}

bool Content::exists(const std::string& relative) const {
    try {
        std::error_code ec;
        return fs::is_regular_file(resolve(relative), ec);
    } catch (const LoadError&) {
        return false;
    }
}

std::string Content::readText(const std::string& relative) const {
    std::string full = resolve(relative);
    // Noted before the file is opened, so one that is missing or unreadable is still listed for a
    // watcher.
    m_reads.insert(fs::path(relative).lexically_normal().string());
    std::error_code ec;
    if (!fs::is_regular_file(full, ec)) {
        if (fs::exists(full, ec)) throw LoadError(relative + ": not a regular file");
        throw LoadError(relative + ": cannot be opened");
    }
    std::ifstream in(full, std::ios::binary);
    if (!in) throw LoadError(relative + ": cannot be opened");
    // Read straight into one string of the file's size: a stream buffer and
    // its copy would hold the file twice over at once.
    std::string text;
    const std::uintmax_t size = fs::file_size(full, ec);
    // The size only saves reallocations; the loop below reads to the end whatever it says.
    if (!ec && size < text.max_size()) text.reserve(size_t(size));
    // The last read usually falls short and fails, yet gcount() still counts its bytes: a file of
    // 70000 gives 65536, then 4464, then 0, which ends the loop.
    char chunk[65536];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) text.append(chunk, size_t(in.gcount()));
    if (in.bad()) throw LoadError(relative + ": cannot be read");
    return text;
}

Json Content::readJson(const std::string& relative) const {
    std::string text = readText(relative);
    // Measured on the raw text, so a file nested too deep is refused before a tree is built from
    // it.
    if (jsonNesting(text) > kMaxJsonDepth)
        throw LoadError(relative + ": arrays and objects nest more than " + std::to_string(kMaxJsonDepth) +
                        " levels deep");
    try {
        return Json::parse(text);
    } catch (const Json::exception& e) {
        // Syntax errors, and numbers too large for a double (1e400).
        // The library's message quotes the token it stopped at, however long.
        throw LoadError(relative + ": not valid JSON: " + quoteText(e.what(), 300));
    }
}

void Content::loadBuildList(const std::string& relative) {
    Json j = readJson(relative);
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array())
        throw LoadError(relative + ": expected {\"scenes\": [names by build index]}");
    m_build.clear();
    for (auto& s : j["scenes"]) {
        if (!s.is_string()) throw LoadError(relative + ": scene names must be strings");
        m_build.push_back(s.get<std::string>());
    }
}

int Content::buildIndexOf(const std::string& sceneName) const {
    // A name listed twice gives its first index.
    for (size_t i = 0; i < m_build.size(); ++i)
        if (m_build[i] == sceneName) return int(i);
    return -1;
}

std::string Content::sceneFile(const std::string& sceneName) const { return "scenes/" + sceneName + ".json"; }

std::shared_ptr<const Template> Content::loadTemplate(const std::string& relative) {
    std::string key = fs::path(relative).lexically_normal().string();
    // Noted on a cache hit too, where readText() does not run; otherwise a scene using an already
    // loaded template would not list its file.
    m_reads.insert(key);
    if (auto it = m_templates.find(key); it != m_templates.end()) {
        // A null entry means the load is still under way further up the call stack, so longer
        // loops, A to B to A, are caught as well.
        if (!it->second) throw LoadError(relative + ": template includes itself");
        return it->second;
    }
    m_templates[key] = nullptr;  // guards against a template that includes itself
    try {
        auto t = std::make_shared<Template>();
        t->path = key;
        t->root = std::make_shared<Json>(readJson(relative));
        // A trial build checks the whole template now, so a broken one is
        // refused with the scene that uses it instead of failing at a spawn.
        EngineContext& engine = EngineContext::current();
        // The trial scene is local and never made live; its objects go when the block ends.
        Scene trial(engine, "(template check)", -1);
        LoadContext ctx(*this, m_registry, key);
        ctx.levelRefsLater = true;  // "/player" is checked where the template is placed
        ctx.guard([&] {
            buildTemplateTree(trial, *t->root, nullptr, ctx);
            resolveReferences(ctx);
            runLoadChecks(ctx);
        });
        m_templates[key] = t;
        return t;
    } catch (...) {
        // Left in place, the null marker would make later loads report a template that includes
        // itself.
        m_templates.erase(key);
        throw;
    }
}

std::shared_ptr<void> Content::loadAsset(std::type_index type, const std::string& relative) {
    // The type is part of the key, so one file loaded as two asset types gets two entries.
    std::string key = fs::path(relative).lexically_normal().string() + "#" + type.name();
    m_reads.insert(fs::path(relative).lexically_normal().string());
    if (auto it = m_assets.find(key); it != m_assets.end()) return it->second;
    std::shared_ptr<void> out;
    if (auto it = m_loaders.find(type); it != m_loaders.end()) {
        resolve(relative);  // refuses paths outside the folder
        try {
            out = it->second(*this, relative);
        } catch (const LoadError&) {
            // Passed on unchanged; other exceptions gain the file's name below and become
            // LoadError, the type callers catch.
            throw;
        } catch (const std::exception& e) {
            throw LoadError(relative + ": " + e.what());
        }
    } else if (const Registry::AssetType* at = m_registry.findAsset(type)) {
        Json j = readJson(relative);
        LoadContext ctx(*this, m_registry, relative);
        if (!j.is_object() || !j.contains("type") || j["type"] != at->record.name)
            ctx.fail("expected a data asset with \"type\": \"" + at->record.name + "\"");
        Json fields = j;
        // The type has done its work in choosing the record and is not one of its fields.
        fields.erase("type");
        out = at->create();
        ctx.guard([&] {
            loadRecord(out.get(), at->record, fields, ctx);
            resolveReferences(ctx);
        });
    } else {
        throw LoadError(relative + ": no loader for this kind of asset");
    }
    // Thrown before caching, so a failed asset is tried afresh next time.
    if (!out) throw LoadError(relative + ": could not be loaded");
    m_assets[key] = out;
    return out;
}

std::set<std::string> Content::takeReads() { return std::exchange(m_reads, {}); }

void Content::forgetLoaded() {
    // Holders of a shared pointer keep the old object; only later loads read the files again.
    m_templates.clear();
    m_assets.clear();
}

SceneObject* Content::instantiate(Scene& scene, const Template& tmpl, vec3 position, quat rotation) {
    LoadContext ctx(*this, m_registry, tmpl.path);
    ctx.spawnScene = &scene;
    if (isGroupTemplate(*tmpl.root)) {
        scene.context().log("Spawn failed: " + tmpl.path + " places several objects; only a scene file can place it");
        return nullptr;
    }
    // Holds wake back until references are resolved and the root is placed. The group check
    // returns earlier, so it has nothing to resume.
    scene.suspendWake();
    SceneObject* root = nullptr;
    try {
        root = &buildObject(scene, *tmpl.root, nullptr, ctx);
        resolveReferences(ctx);
    } catch (const LoadError& e) {
        scene.resumeWake();
        scene.context().log(std::string("Spawn failed: ") + e.what());
        // root is still null if buildObject() threw, and then nothing matches; it is set when
        // resolving references failed.
        for (auto* o : scene.allObjects())
            if (o == root) scene.destroyImmediate(*o);
        return nullptr;
    }
    root->transform().setPosition(position);
    root->transform().setRotation(rotation);
    root->setTemplateName(tmpl.path);
    scene.resumeWake();
    // Traced before activation, so the spawn comes ahead of whatever the object's first hooks
    // trace.
    scene.context().trace().spawn(root->path(), tmpl.path);
    scene.activateTree(*root);
    return root;
}

}  // namespace rb
