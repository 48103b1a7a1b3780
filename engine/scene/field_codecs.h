#pragma once
// The JSON side of the field decoders in type_builder.h. The templates there
// keep only what depends on the field's type and hand the reading of values
// to these functions, so that registration files need not parse the JSON
// library's header.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace rb {

class Scene;
class SceneObject;
struct LoadContext;
struct RecordInfo;
using Json = nlohmann::json;

// Reads a JSON object into a record described by `info`; unknown keys are errors.
void loadRecord(void* self, const RecordInfo& info, const Json& j, LoadContext& ctx);

namespace detail {

// {"ref": "object path"} or null. `assign` gets nullptr at once for null,
// otherwise the object once every object of the file exists; it returns false
// when the object lacks the component the field wants.
void loadObjectRef(const Json& j, LoadContext& ctx, std::function<bool(SceneObject* target)> assign);
// The same for "/path", an object of the level (see LoadContext::level); `path` without the slash.
void loadLevelRef(const std::string& path, LoadContext& ctx, std::function<bool(SceneObject* target)> assign);
// "id/child" among the objects a scene file named (Scene::namedObject); nullptr when absent.
SceneObject* findNamedPath(const Scene& scene, const std::string& path);

// {"asset": "path"} or null (which gives nullptr).
std::shared_ptr<void> loadAssetRef(const Json& j, LoadContext& ctx, std::type_index type);

// Checks that `j` is an array, sizes the destination with `resize`, then reads
// each element. With `indexField` the field in messages becomes "field[i]".
void loadArray(const Json& j, LoadContext& ctx, const std::function<void(size_t count)>& resize,
               const std::function<void(size_t i, const Json& element)>& element, bool indexField);

// An enumeration value given by name or by number; returns its index in `names`.
int loadEnum(const Json& j, LoadContext& ctx, const std::vector<std::string>& names);

}  // namespace detail
}  // namespace rb
