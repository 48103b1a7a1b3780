#pragma once
// Reading scene and template files into objects. The format is documented
// for level designers in docs/scenes.md.
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace rb {

class Content;
class EngineContext;
class Scene;
class SceneObject;
struct LoadContext;
using Json = nlohmann::json;

// Reads a whole scene file of `content` into a scene of `engine`; throws
// LoadError naming file, object and field.
std::unique_ptr<Scene> readSceneFile(EngineContext& engine, Content& content, const std::string& file,
                                     const std::string& name, int buildIndex);

// Builds one object description (and its children) under `parent`.
SceneObject& buildObject(Scene& scene, const Json& spec, SceneObject* parent, LoadContext& ctx);

// Runs the deferred reference resolution of a context.
void resolveReferences(LoadContext& ctx);

}  // namespace rb
