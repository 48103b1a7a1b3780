/*
 * Builds a scene from its JSON file in passes: create each object with its components and
 * children, resolve the references between them, run the checks on the whole file, then give the
 * scene its named objects. Reading is recursive, and one LoadContext carries the error position,
 * the ids and the deferred references through it. Each reader sets its part of the position and
 * puts the former one back on success; after a throw it stays, so that guard() can report where a
 * library exception happened. Records and components are read key by key through the field
 * descriptions of their type.
 */
#include "engine/scene/scene_loader.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine_context.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/scene/content.h"
#include "engine/scene/json_text.h"
#include "engine/scene/load_context.h"
#include "engine/scene/loader_parts.h"
#include "engine/scene/type_builder.h"

namespace rb {

bool isCommentKey(const std::string& key) { return key.rfind("//", 0) == 0; }

namespace {

bool isComment(const std::string& key) { return isCommentKey(key); }

}  // namespace

// An explicit id that is already taken fails, whereas a repeated name is only marked ambiguous and
// fails if something refers to it. With two objects named "Crate", `ids` keeps the first; a later
// object with the id "Crate" takes the entry and clears the mark. The id must be a string, which
// buildObject checks beforehand.
void registerId(LoadContext& ctx, const Json& spec, SceneObject& obj) {
    if (spec.contains("id")) {
        std::string id = spec["id"].get<std::string>();
        if (ctx.ids.count(id) && !ctx.ambiguous.count(id)) ctx.fail("duplicate id '" + quoteText(id) + "'");
        ctx.ambiguous.erase(id);
        ctx.ids[id] = &obj;
        return;
    }
    const std::string& n = obj.name();
    if (ctx.ids.count(n)) ctx.ambiguous.insert(n);
    else ctx.ids[n] = &obj;
}

namespace {

// Keys that are absent leave that part of the transform as it is. The codecs know nothing of the
// key they read, so ctx.field has to be set before each of them.
void applyTransform(SceneObject& obj, const Json& spec, LoadContext& ctx) {
    Transform& t = obj.transform();
    std::string f = ctx.field;
    if (spec.contains("position")) {
        ctx.field = "position";
        vec3 p;
        Codec<vec3>::load(p, spec["position"], ctx);
        t.setLocalPosition(p);
    }
    if (spec.contains("rotation")) {
        ctx.field = "rotation";
        quat q;
        Codec<quat>::load(q, spec["rotation"], ctx);
        t.setLocalRotation(q);
    }
    if (spec.contains("scale")) {
        ctx.field = "scale";
        vec3 s;
        Codec<vec3>::load(s, spec["scale"], ctx);
        t.setLocalScale(s);
    }
    ctx.field = f;
}

}  // namespace

void applyHeader(SceneObject& obj, const Json& spec, LoadContext& ctx) {
    if (spec.contains("tag")) {
        ctx.field = "tag";
        if (!spec["tag"].is_string()) ctx.fail("expected a string");
        obj.setTag(spec["tag"].get<std::string>());
    }
    if (spec.contains("active")) {
        ctx.field = "active";
        if (!spec["active"].is_boolean()) ctx.fail("expected true or false");
        obj.setActive(spec["active"].get<bool>());
    }
    // Cleared so that applyTransform, which restores the field it finds, does not leave "tag" or
    // "active" behind in later messages.
    ctx.field.clear();
    applyTransform(obj, spec, ctx);
}

namespace {

// A value that replaces the field whole (not a group of values read into it
// field by field): what a template referred to there gives way to it.
bool replacesWhole(const Json& value) {
    // 5, null, an array and {"ref": "Door"} replace the field; {"speed": 2} only changes one
    // member, so a level reference waiting under "stats.target" survives it. loadRecord asks again
    // for each member.
    return !value.is_object() || value.contains("ref") || value.contains("template") || value.contains("asset");
}

// Where a template's references to the level wait: in the file that places it.
LoadContext& levelOf(LoadContext& ctx) { return ctx.level ? *ctx.level : ctx; }

}  // namespace

void loadComponentFields(Component& c, const TypeInfo& type, const Json& fields, LoadContext& ctx) {
    std::string prevComp = ctx.component;
    Component* prevReading = ctx.reading;
    ctx.component = type.name;
    // Level references met while reading are filed under this component, so it has to be set
    // before the first field is loaded.
    ctx.reading = &c;
    for (auto& [key, value] : fields.items()) {
        // "type" is no field: addComponentFrom has already used it to choose the component.
        if (key == "type" || isComment(key)) continue;
        if (key == "enabled") {
            ctx.field = "enabled";
            if (!value.is_boolean()) ctx.fail("expected true or false");
            c.setEnabled(value.get<bool>());
            continue;
        }
        const FieldInfo* f = type.findField(key);
        ctx.field = key;
        if (!f) ctx.fail("unknown field '" + quoteText(key) + "'");
        // Must come before the load: reading the value may itself defer a level reference under
        // the same component and key, and dropping afterwards would remove the new one along with
        // the old.
        if (replacesWhole(value)) levelOf(ctx).overridden(&c, key);
        f->load(type.self(c), value, ctx);
    }
    ctx.field.clear();
    ctx.component = prevComp;
    ctx.reading = prevReading;
}

Component& addComponentFrom(SceneObject& obj, const Json& spec, LoadContext& ctx) {
    if (!spec.is_object() || !spec.contains("type") || !spec["type"].is_string())
        ctx.fail("a component needs a \"type\" string, got " + quoteValue(spec));
    // The caller's "components[i]" was needed only while the type was unknown; from here messages
    // name the component.
    ctx.field.clear();
    std::string typeName = spec["type"].get<std::string>();
    const TypeInfo* type = ctx.registry.find(typeName);
    // A registered type without a create function cannot be a component and gets the same message
    // as an unknown name.
    if (!type || !type->create) {
        ctx.component = typeName;
        ctx.fail("unknown component type '" + quoteText(typeName) + "'");
    }
    Component& c = obj.addComponent(type->create());
    // Collected for runLoadChecks, which runs after the references are resolved.
    ctx.built.push_back(&c);
    loadComponentFields(c, *type, spec, ctx);
    return c;
}

namespace {

// Far deeper than any level needs, far shallower than the stack allows.
constexpr int kMaxChildDepth = 64;

// "set", "add" and "activate" are listed even though a plain object may not have them, so that
// buildObject can refuse them with a message of its own instead of "unknown key".
const char* kObjectKeys[] = {"name",       "id",       "tag",      "active", "position", "rotation", "scale",
                             "components", "children", "template", "set",    "add",      "activate"};

}  // namespace

// Builds one object and, by recursion, all below it. Keys are checked before anything is created,
// and a description with "template" is handed over whole to placeTemplate. Both ways out restore
// the outer object's path in `ctx`.
SceneObject& buildObject(Scene& scene, const Json& spec, SceneObject* parent, LoadContext& ctx) {
    if (!spec.is_object()) ctx.fail("an object description must be a JSON object, got " + quoteValue(spec));
    if (spec.contains("name") && !spec["name"].is_string()) ctx.fail("\"name\" must be a string");
    // The name is read where it stands, and the outer object's path is moved
    // aside, not copied: a name can be as long as the file.
    static const std::string kNoName, kInstance = "(template instance)", kObject = "Object";
    // Refers to the string inside `spec` or to a static one, so no copy is made; `given` below
    // relies on the same lifetimes.
    const std::string& name = spec.contains("name") ? spec["name"].get_ref<const std::string&>() : kNoName;
    std::string prevObject = std::move(ctx.object);
    // Messages about this object name it from here on, before it exists.
    const std::string& given = name.empty() ? (spec.contains("template") ? kInstance : kObject) : name;
    ctx.object = LoadContext::pathFor(parent, given);
    for (auto& [key, v] : spec.items()) {
        (void)v;
        bool known = isComment(key);
        for (const char* k : kObjectKeys) known = known || key == k;
        if (!known) ctx.fail("unknown key '" + quoteText(key) + "' in object description");
    }
    if (spec.contains("id") && !spec["id"].is_string()) ctx.fail("\"id\" must be a string");

    if (spec.contains("template")) {
        SceneObject& placed = placeTemplate(scene, spec, parent, ctx);
        ctx.object = std::move(prevObject);
        return placed;
    }

    SceneObject& obj = scene.createObject(given, parent);
    ctx.object = LoadContext::pathOf(obj);
    applyHeader(obj, spec, ctx);
    registerId(ctx, spec, obj);
    if (spec.contains("components")) {
        const Json& comps = spec["components"];
        if (!comps.is_array()) ctx.fail("\"components\" must be an array");
        for (size_t i = 0; i < comps.size(); ++i) {
            ctx.field = "components[" + std::to_string(i) + "]";
            addComponentFrom(obj, comps[i], ctx);
        }
    }
    if (spec.contains("children")) {
        const Json& kids = spec["children"];
        if (!kids.is_array()) ctx.fail("\"children\" must be an array");
        // A root is read at depth 0, so objects may lie up to 64 levels below it. An empty
        // "children" array is still accepted at the limit, as it leads to no further recursion.
        if (!kids.empty() && ctx.childDepth >= kMaxChildDepth)
            ctx.fail("children nest more than " + std::to_string(kMaxChildDepth) + " levels deep");
        ++ctx.childDepth;
        for (size_t i = 0; i < kids.size(); ++i) {
            if (!kids[i].is_object()) {
                ctx.field = "children[" + std::to_string(i) + "]";
                ctx.fail("a child must be an object description, got " + quoteValue(kids[i]));
            }
            buildObject(scene, kids[i], &obj, ctx);
        }
        --ctx.childDepth;
    }
    for (const char* key : {"set", "add", "activate"})
        if (spec.contains(key)) ctx.fail(std::string("\"") + key + "\" belongs to template instances");
    ctx.object = std::move(prevObject);
    return obj;
}

void resolveReferences(LoadContext& ctx) {
    // Moved out first, so that a function deferring something more cannot invalidate the loop that
    // is running it.
    auto list = std::move(ctx.deferred);
    ctx.deferred.clear();
    for (auto& d : list) d.run();
    // Each deferred function leaves its own position behind; clearing it keeps the checks that
    // follow from blaming the last reference.
    ctx.object.clear();
    ctx.component.clear();
    ctx.field.clear();
}

std::unique_ptr<Scene> readSceneFile(EngineContext& engine, Content& content, const std::string& file,
                                     const std::string& name, int buildIndex) {
    Json doc = content.readJson(file);
    LoadContext ctx(content, engine.registry(), file);
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
        ctx.fail("a scene file is an object with an \"objects\" array");
    for (auto& [key, v] : doc.items()) {
        (void)v;
        if (key != "objects" && key != "name" && !isComment(key))
            ctx.fail("unknown key '" + quoteText(key) + "' at the top of the scene");
    }
    // Owned here until the return, so a failed load destroys the half-built scene with the
    // exception.
    auto scene = std::make_unique<Scene>(engine, name, buildIndex);
    ctx.guard([&] {
        const Json& objects = doc["objects"];
        for (size_t i = 0; i < objects.size(); ++i) {
            if (!objects[i].is_object()) {
                ctx.object = "objects[" + std::to_string(i) + "]";
                ctx.fail("an object description must be a JSON object, got " + quoteValue(objects[i]));
            }
            buildObject(*scene, objects[i], nullptr, ctx);
        }
        // Only now do all objects exist, which lets a reference point to one further down the
        // file. The checks come after it because they look at targets that must already be set.
        resolveReferences(ctx);
        runLoadChecks(ctx);
    });
    // Ambiguous names are left out, so a template spawned during play that refers to "/Crate"
    // finds nothing instead of whichever crate came first.
    for (auto& [id, obj] : ctx.ids)
        if (!ctx.ambiguous.count(id)) scene->nameObject(id, *obj);
    return scene;
}

// Keys that are absent leave their members unchanged. Nested records extend the field name with
// dots, as in "stats.speed", the form overridden() compares.
void loadRecord(void* self, const RecordInfo& info, const Json& j, LoadContext& ctx) {
    if (!j.is_object()) ctx.fail("expected an object of fields for " + info.name + ", got " + quoteValue(j));
    std::string prev = ctx.field;
    for (auto& [key, value] : j.items()) {
        if (isComment(key)) continue;
        const FieldInfo* f = info.findField(key);
        ctx.field = prev.empty() ? key : prev + "." + key;
        if (!f) ctx.fail("unknown field '" + quoteText(key) + "' in " + info.name);
        if (replacesWhole(value)) levelOf(ctx).overridden(ctx.reading, ctx.field);
        f->load(self, value, ctx);
    }
    // Restored before the check, so that its message names the record and not the member read
    // last. The check sees the values after all keys are read; an empty string means no problem.
    ctx.field = prev;
    if (info.check)
        if (std::string problem = info.check(self); !problem.empty()) ctx.fail(problem);
}

}  // namespace rb
