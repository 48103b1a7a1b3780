// Reading scene-file values into fields; the messages here are what a content
// author sees for a bad value, after the file/object/field position.
#include "engine/scene/field_codecs.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/engine_context.h"
#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/scene/content.h"
#include "engine/scene/json_text.h"
#include "engine/scene/load_context.h"
#include "engine/scene/loader_parts.h"
#include "engine/scene/type_builder.h"

namespace rb {
namespace {

// A float field takes finite numbers a float can hold: 1e39 would become
// infinity and spread through every sum it enters.
float number(const Json& j, LoadContext& ctx) {
    // Whole numbers pass as well, so a float field may be written as 2 or 2.0.
    if (!j.is_number()) ctx.fail("expected a number, got " + quoteValue(j));
    double d = j.get<double>();
    // The limit is tested on the double, before the cast: 3e38 passes, while 4e38 is refused
    // instead of being narrowed to something the field cannot hold.
    if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max()))
        ctx.fail("number out of range for a float: " + quoteValue(j));
    return float(d);
}

// An int field takes integers an int can hold (4294967297 would wrap to 1).
int integer(const Json& j, LoadContext& ctx, const char* what) {
    // Only numbers written as integers pass: 2.0 is stored as a floating-point value and is
    // refused although it is whole.
    if (!j.is_number_integer()) ctx.fail(std::string("expected ") + what + ", got " + quoteValue(j));
    // Each signedness is compared in its own type. 18446744073709551615 is stored as unsigned;
    // read as int64_t it would turn into -1 and pass as a small integer.
    bool fits = j.is_number_unsigned() ? j.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max())
                                       : j.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                             j.get<int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) ctx.fail("integer out of range: " + quoteValue(j));
    return int(j.get<int64_t>());
}

template <int N>
glm::vec<N, float> vecN(const Json& j, LoadContext& ctx) {
    // The length must match exactly, so [1, 2] is refused for a vec3 instead of leaving a
    // component unset. A bad element is quoted on its own by number(), under the name of the whole
    // field.
    if (!j.is_array() || j.size() != N)
        ctx.fail("expected an array of " + std::to_string(N) + " numbers, got " + quoteValue(j));
    glm::vec<N, float> v;
    for (int i = 0; i < N; ++i) v[i] = number(j[i], ctx);
    return v;
}

}  // namespace

void Codec<bool>::load(bool& out, const Json& j, LoadContext& ctx) {
    if (!j.is_boolean()) ctx.fail("expected true or false, got " + quoteValue(j));
    out = j.get<bool>();
}

void Codec<int>::load(int& out, const Json& j, LoadContext& ctx) { out = integer(j, ctx, "an integer"); }

void Codec<float>::load(float& out, const Json& j, LoadContext& ctx) { out = number(j, ctx); }

void Codec<std::string>::load(std::string& out, const Json& j, LoadContext& ctx) {
    if (!j.is_string()) ctx.fail("expected a string, got " + quoteValue(j));
    out = j.get<std::string>();
}

void Codec<vec2>::load(vec2& out, const Json& j, LoadContext& ctx) { out = vecN<2>(j, ctx); }
void Codec<vec3>::load(vec3& out, const Json& j, LoadContext& ctx) { out = vecN<3>(j, ctx); }
void Codec<vec4>::load(vec4& out, const Json& j, LoadContext& ctx) { out = vecN<4>(j, ctx); }
// A rotation is written as three Euler angles, so an array of four quaternion components fails the
// length check in vecN.
void Codec<quat>::load(quat& out, const Json& j, LoadContext& ctx) { out = fromEuler(vecN<3>(j, ctx)); }

void Codec<TemplateRef>::load(TemplateRef& out, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
        out = {};
        return;
    }
    if (!j.is_object() || !j.contains("template") || !j["template"].is_string())
        ctx.fail("expected {\"template\": \"path\"}, got " + quoteValue(j));
    // The error from Content does not know who asked for the template, so it is raised again
    // through ctx.fail, which puts the referring file, object and field in front.
    try {
        out.tmpl = ctx.content.loadTemplate(j["template"].get<std::string>());
    } catch (const LoadError& e) {
        ctx.fail(e.what());
    }
    // A template field is spawned during play, which places one object tree.
    if (isGroupTemplate(*out.tmpl->root))
        ctx.fail(out.tmpl->path +
                 " places several objects; only a scene file can place it, a template field cannot spawn it");
}

namespace detail {

void collectUnsetInRecord(const void* self, const RecordInfo& info, const std::string& prefix,
                          std::vector<std::string>& out) {
    // The fields report into a list of their own first, so that the prefix goes on this record's
    // names and not on those the caller already has in `out`.
    std::vector<std::string> here;
    for (const FieldInfo& f : info.fields)
        if (f.collectUnset) f.collectUnset(self, here);
    for (auto& u : here) out.push_back(prefix + u);
}

void loadObjectRef(const Json& j, LoadContext& ctx, std::function<bool(SceneObject* target)> assign) {
    if (j.is_null()) {
        assign(nullptr);
        return;
    }
    if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string())
        ctx.fail("expected {\"ref\": \"object path\"} or null, got " + quoteValue(j));
    std::string path = j["ref"].get<std::string>();
    // "Door/Handle" is looked up in the file it is written in; "/Door/Handle" goes on as
    // "Door/Handle" to the lookup in the level.
    if (path.rfind('/', 0) == 0) {
        loadLevelRef(path.substr(1), ctx, std::move(assign));
        return;
    }
    // The target may stand further down the file, so the lookup waits. The function keeps a
    // reference to `ctx`, which must still exist when the deferred list runs. A missing object
    // throws in resolvePath, so false from `assign` here means a missing component.
    ctx.defer([assign = std::move(assign), path, &ctx] {
        if (!assign(ctx.resolvePath(path))) ctx.fail("object '" + quoteText(path) + "' has no component of the field's type");
    });
}

void loadLevelRef(const std::string& path, LoadContext& ctx, std::function<bool(SceneObject* target)> assign) {
    // Tested before any branch below, so the check of a template on its own also refuses a bare
    // "/" (which arrives empty) and "//Door" (which arrives as "/Door").
    if (path.empty() || path[0] == '/')
        ctx.fail("a level reference is \"/\" and then an id or name, got '/" + quoteText(path) + "'");
    if (ctx.levelRefsLater) return;
    if (ctx.spawnScene) {
        // During play the spawn goes ahead; what names nothing stays unset and
        // fails, as any missing reference does, where it is used.
        Scene* scene = ctx.spawnScene;
        // A missing object and one without the wanted component both end in a log line, not an
        // exception. ctx.where() is called inside the deferred function, once defer() has put the
        // position of this field back.
        ctx.defer([assign = std::move(assign), path, scene, &ctx] {
            SceneObject* obj = findNamedPath(*scene, path);
            if (!obj || !assign(obj))
                scene->context().log("Spawn of " + ctx.where() + ": the scene has no object '/" + quoteText(path) +
                                     "' for it; left unset");
        });
        return;
    }
    if (!ctx.level) {
        // In the scene file itself "/id" is "id".
        ctx.defer([assign = std::move(assign), path, &ctx] {
            if (!assign(ctx.resolvePath(path))) ctx.fail("object '" + quoteText(path) + "' has no component of the field's type");
        });
        return;
    }
    // Placed by a scene file: looked up once every object of that file exists,
    // and a failure names the level, the template and the field.
    LoadContext& level = *ctx.level;
    // The position is turned into text now, and the function below captures the level's context
    // but not `ctx`, so it does not need the template's context to live until the level's list
    // runs.
    std::string inTemplate = ctx.where();
    // The component and field go along as a key: a value the level gives for that field removes
    // this entry through overridden(), and the template's reference then never overwrites it.
    level.deferFor(ctx.reading, ctx.field, [assign = std::move(assign), path, inTemplate, &level] {
        std::string why;
        SceneObject* obj = level.findPath(path, why);
        if (!obj) level.fail(inTemplate + ": level " + why);
        if (!assign(obj)) level.fail(inTemplate + ": object '/" + quoteText(path) + "' has no component of the field's type");
    });
}

// The first part goes through the scene's names, the rest from child to child. For
// "Door/Hinge/Pin" the slash at 4 gives "Door", the next at 10 gives "Hinge", and with no further
// slash the remainder is "Pin". A missing step ends the walk with nullptr.
SceneObject* findNamedPath(const Scene& scene, const std::string& path) {
    size_t slash = path.find('/');
    SceneObject* obj = scene.namedObject(path.substr(0, slash));
    while (obj && slash != std::string::npos) {
        size_t next = path.find('/', slash + 1);
        obj = obj->findChild(path.substr(slash + 1, next == std::string::npos ? std::string::npos : next - slash - 1));
        slash = next;
    }
    return obj;
}

std::shared_ptr<void> loadAssetRef(const Json& j, LoadContext& ctx, std::type_index type) {
    if (j.is_null()) return nullptr;
    if (!j.is_object() || !j.contains("asset") || !j["asset"].is_string())
        ctx.fail("expected {\"asset\": \"path\"} or null, got " + quoteValue(j));
    try {
        return ctx.content.loadAsset(type, j["asset"].get<std::string>());
    } catch (const LoadError& e) {
        ctx.fail(e.what());
    }
}

void loadArray(const Json& j, LoadContext& ctx, const std::function<void(size_t count)>& resize,
               const std::function<void(size_t i, const Json& element)>& element, bool indexField) {
    if (!j.is_array()) ctx.fail("expected an array, got " + quoteValue(j));
    // Sized before the elements are read, so that `element` can write to slot i; an empty array
    // still calls this with 0.
    resize(j.size());
    std::string field = ctx.field;
    for (size_t i = 0; i < j.size(); ++i) {
        // Built from the saved name each time, giving "items[0]" and then "items[1]". Level
        // references are deferred under this indexed name, which overridden() recognises as lying
        // under "items".
        if (indexField) ctx.field = field + "[" + std::to_string(i) + "]";
        element(i, j[i]);
    }
    if (indexField) ctx.field = field;
}

int loadEnum(const Json& j, LoadContext& ctx, const std::vector<std::string>& names) {
    if (j.is_number_integer()) {
        // With three names, 0 to 2 pass while 3 and -1 are refused. The two signednesses are
        // compared apart so that a huge unsigned value cannot turn negative.
        if (j.is_number_unsigned() ? j.get<uint64_t>() >= names.size()
                                   : (j.get<int64_t>() < 0 || j.get<int64_t>() >= int64_t(names.size())))
            ctx.fail("enum value out of range: " + quoteValue(j));
        int v = j.get<int>();
        return v;
    }
    // Names must match exactly, including case. A string that matches none falls through to the
    // message listing the choices, as do values of other types.
    if (j.is_string())
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == j.get<std::string>()) return int(i);
    std::string all;
    for (auto& n : names) all += (all.empty() ? "" : ", ") + n;
    ctx.fail("expected one of " + all + ", got " + quoteValue(j));
}

}  // namespace detail
}  // namespace rb
