#pragma once
// The content folder: scene files, templates, data assets and media, all
// addressed by paths relative to the folder. Paths that would leave it
// (absolute paths, "..") are refused.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/math_fwd.h"
#include "engine/scene/template_ref.h"

namespace rb {

class Registry;
class Scene;
class SceneObject;
struct LoadContext;
using Json = nlohmann::json;

class Content {
public:
    Content(Registry& registry);
    ~Content();
    void setRoot(std::string root) { m_root = std::move(root); }
    const std::string& root() const { return m_root; }

    // Full path of a content-relative path; throws LoadError when it escapes the folder.
    std::string resolve(const std::string& relative) const;
    bool exists(const std::string& relative) const;
    // Reads and parses a JSON file; throws LoadError naming the file on any failure.
    Json readJson(const std::string& relative) const;
    std::string readText(const std::string& relative) const;

    // The build list: scene names by build index ("Home", then the levels).
    void loadBuildList(const std::string& relative = "build.json");
    const std::vector<std::string>& buildList() const { return m_build; }
    int buildIndexOf(const std::string& sceneName) const;  // -1 when absent
    std::string sceneFile(const std::string& sceneName) const;

    std::shared_ptr<const Template> loadTemplate(const std::string& relative);

    // Data assets: record assets described in the registry, or any type with a
    // loader of its own (audio clips, animation controllers).
    using AssetLoader = std::function<std::shared_ptr<void>(Content&, const std::string& relative)>;
    void addLoader(std::type_index type, AssetLoader loader) { m_loaders[type] = std::move(loader); }
    std::shared_ptr<void> loadAsset(std::type_index type, const std::string& relative);
    template <class T>
    std::shared_ptr<T> load(const std::string& relative) {
        return std::static_pointer_cast<T>(loadAsset(typeid(T), relative));
    }

    // Forgets every template and asset read so far, so the next load reads its
    // file again (tools that read one path over and over with new contents).
    void forgetLoaded();
    // The files read since the last call, or taken from what was read before
    // (templates and assets are read once): what a scene is made of.
    std::set<std::string> takeReads();

    // Builds an object tree into `scene` from a template; refs resolve inside it.
    SceneObject* instantiate(Scene& scene, const Template& tmpl, vec3 position, quat rotation);

    Registry& registry() { return m_registry; }

private:
    Registry& m_registry;
    std::string m_root = "content";
    std::vector<std::string> m_build;
    std::unordered_map<std::string, std::shared_ptr<const Template>> m_templates;
    std::unordered_map<std::string, std::shared_ptr<void>> m_assets;
    std::unordered_map<std::type_index, AssetLoader> m_loaders;
    mutable std::set<std::string> m_reads;
};

}  // namespace rb
