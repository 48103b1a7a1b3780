#pragma once
// The pieces of the scene loader that reading objects and placing templates
// share (scene_loader.cpp, template_placement.cpp).
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace rb {

class Component;
class Scene;
class SceneObject;
struct LoadContext;
struct TypeInfo;
using Json = nlohmann::json;

bool isCommentKey(const std::string& key);
// Makes the object reachable by references: by its "id", else by its name.
void registerId(LoadContext& ctx, const Json& desc, SceneObject& obj);
// Tag, active flag and transform of an object description.
void applyHeader(SceneObject& obj, const Json& desc, LoadContext& ctx);
void loadComponentFields(Component& c, const TypeInfo& type, const Json& fields, LoadContext& ctx);
// A component description ({"type": ..., fields}) added to `obj`.
Component& addComponentFrom(SceneObject& obj, const Json& desc, LoadContext& ctx);

// A template instance ({"template": ..., "set": ...}) built under `parent`.
// Returns its root (the first root of a group template).
SceneObject& placeTemplate(Scene& scene, const Json& desc, SceneObject* parent, LoadContext& ctx);
// The object trees of a template file: one object description, or a group
// {"objects": [...]} of objects placed side by side.
std::vector<SceneObject*> buildTemplateTree(Scene& scene, const Json& root, SceneObject* parent, LoadContext& ctx);
bool isGroupTemplate(const Json& root);

// The checks types declare for what only a whole file can show (a button's
// operation on its target, an animator's events on its object); the first
// problem fails the load.
void runLoadChecks(LoadContext& ctx);

}  // namespace rb
