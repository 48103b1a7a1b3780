// Placing templates: one object tree or a group of objects, with "set"
// overrides from the placing file. The format is in docs/scenes.md.
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/scene/content.h"
#include "engine/scene/json_text.h"
#include "engine/scene/load_context.h"
#include "engine/scene/loader_parts.h"
#include "engine/scene/scene_loader.h"

namespace rb {

namespace {

// Turns a placing description into live objects and layers the placing file's changes on top.
// placeTemplate loads the template, builds its tree in an inner context and resolves the
// references there, then applies the header, "set", "components", "add" and "activate" in that
// order through the outer context. buildTemplateTree and buildObject work recursively, as a
// template may itself place templates. Both contexts carry the object, component and field that
// error messages name, so these must be kept current while fields are read. runLoadChecks works on
// the components collected in a context's built list.
SceneObject* findRoot(const std::vector<SceneObject*>& roots, const std::string& name) {
    for (SceneObject* r : roots)
        if (r->name() == name) return r;
    return nullptr;
}

// The object a key of "set", "add" or "activate" names: `path` below the
// root ("" for the root itself); in a group the path starts with the name of
// one of its objects ("UI/Kills").
SceneObject& targetOf(const std::vector<SceneObject*>& roots, bool group, const std::string& path,
                      const std::string& what, const std::string& example, LoadContext& ctx) {
    // A plain template has a single root, so the path is walked from it; a group replaces this
    // start with the object its first segment names.
    SceneObject* target = roots.front();
    size_t pos = 0;
    if (group) {
        if (path.empty())
            ctx.fail(what + ": this template places several objects; name one, as \"" + example + "\"");
        size_t slash = path.find('/');
        std::string head = path.substr(0, slash);
        target = findRoot(roots, head);
        if (!target) ctx.fail(what + ": the template places no object '" + quoteText(head) + "'");
        // For "UI/Kills" the slash is at 2, so the walk starts at 3 with "Kills". For "UI" alone
        // pos becomes 3, past the size of 2, and the loop is skipped: the group object itself is
        // the target.
        pos = slash == std::string::npos ? path.size() + 1 : slash + 1;
    }
    // An empty path skips the loop and yields the root. pos may equal the size, so a trailing
    // slash is looked up as a child with an empty name instead of being ignored.
    while (pos <= path.size() && !path.empty()) {
        size_t next = path.find('/', pos);
        std::string part = path.substr(pos, next == std::string::npos ? std::string::npos : next - pos);
        SceneObject* ch = target->findChild(part);
        // fail has to leave by exception, since ch is used right after it.
        if (!ch) ctx.fail(what + ": no child '" + quoteText(part) + "'");
        target = ch;
        if (next == std::string::npos) break;
        pos = next + 1;
    }
    return *target;
}

// "Type" (the root's component), "Child/Path:Type" below the root; in a group
// the path starts with the name of one of its objects ("UI/Kills:Text").
void applyOverrides(const std::vector<SceneObject*>& roots, bool group, const Json& set, LoadContext& ctx) {
    if (!set.is_object()) ctx.fail("\"set\" must be an object of component overrides");
    // nlohmann::json keeps object keys sorted, so overrides run in key order, not in the order
    // written in the file.
    for (auto& [key, fields] : set.items()) {
        if (isCommentKey(key)) continue;
        const std::string quoted = quoteText(key);
        std::string path, typeName = key;
        // Splits at the first colon: "UI/Kills:Text" gives path "UI/Kills" and type "Text". A key
        // without a colon keeps an empty path, which means the root, or an error in a group.
        if (auto colon = key.find(':'); colon != std::string::npos) {
            path = key.substr(0, colon);
            typeName = key.substr(colon + 1);
        }
        SceneObject* target = &targetOf(roots, group, path, "override \"" + quoted + "\"",
                                        roots.front()->name() + ":" + typeName, ctx);
        Component* c = target->findComponentByType(typeName);
        if (!c) ctx.fail("override \"" + quoted + "\": the object has no component " + quoteText(typeName));
        if (!fields.is_object()) ctx.fail("override \"" + quoted + "\" must be an object of fields");
        // Errors inside the fields should name the overridden object, not the instance; the
        // previous name is put back after the load.
        std::string obj = std::exchange(ctx.object, LoadContext::pathOf(*target));
        loadComponentFields(*c, *c->typeInfo(), fields, ctx);
        ctx.object = std::move(obj);
    }
}

// "add": {"Child/Path": [components]} and "components": [...] for the root:
// components the placing file adds to the template's objects. Their fields
// and references are read in the placing file, as those of "set" are.
void addComponents(SceneObject& target, const Json& list, const std::string& what, LoadContext& ctx) {
    if (!list.is_array()) ctx.fail(what + " must be an array of components");
    std::string obj = std::exchange(ctx.object, LoadContext::pathOf(target));
    for (size_t i = 0; i < list.size(); ++i) {
        // Set anew per entry, so that a failure names the list position, as in components[1].
        ctx.field = "components[" + std::to_string(i) + "]";
        addComponentFrom(target, list[i], ctx);
    }
    ctx.object = std::move(obj);
    ctx.field.clear();
}

// "activate": {"Child/Path": true or false}: switches an object of the
// template on or off, as "active" does for the root.
void applyActivation(const std::vector<SceneObject*>& roots, bool group, const Json& activate, LoadContext& ctx) {
    if (!activate.is_object()) ctx.fail("\"activate\" must be an object of object paths and true or false");
    for (auto& [path, value] : activate.items()) {
        if (isCommentKey(path)) continue;
        const std::string what = "activate \"" + quoteText(path) + "\"";
        if (!value.is_boolean()) ctx.fail(what + ": expected true or false");
        targetOf(roots, group, path, what, roots.front()->name(), ctx).setActive(value.get<bool>());
    }
}

}  // namespace

// The mere presence of "objects" decides; a value of the wrong kind still counts as a group and is
// refused in buildTemplateTree.
bool isGroupTemplate(const Json& root) { return root.is_object() && root.contains("objects"); }

// Returns at least one object: callers rely on this when they take roots.front(). All objects of a
// group become siblings under the same parent.
std::vector<SceneObject*> buildTemplateTree(Scene& scene, const Json& root, SceneObject* parent, LoadContext& ctx) {
    if (!isGroupTemplate(root)) return {&buildObject(scene, root, parent, ctx)};
    for (auto& [key, v] : root.items()) {
        (void)v;
        if (key != "objects" && !isCommentKey(key)) ctx.fail("unknown key '" + quoteText(key) + "' in a group template");
    }
    const Json& list = root["objects"];
    if (!list.is_array() || list.empty()) ctx.fail("\"objects\" of a group template must be a non-empty array");
    std::vector<SceneObject*> roots;
    for (auto& desc : list) roots.push_back(&buildObject(scene, desc, parent, ctx));
    return roots;
}

// Called by buildObject, which names the instance in ctx.object and puts its
// own object back afterwards.
SceneObject& placeTemplate(Scene& scene, const Json& desc, SceneObject* parent, LoadContext& ctx) {
    ctx.field = "template";
    // The caller must have seen that "template" exists, because operator[] on a const Json does
    // not allow a missing key.
    if (!desc["template"].is_string()) ctx.fail("\"template\" must be a path string");
    std::string path = desc["template"].get<std::string>();
    // Depths 0 to 8 pass and 9 fails, before the file is loaded.
    if (ctx.templateDepth > 8) ctx.fail("templates nest too deeply (a template includes itself?)");
    std::shared_ptr<const Template> tmpl;
    try {
        tmpl = ctx.content.loadTemplate(path);
    } catch (const LoadError& e) {
        // Reported again through ctx, so the error is tied to the "template" field of the placing
        // file.
        ctx.fail(e.what());
    }
    ctx.field.clear();
    const bool group = isGroupTemplate(*tmpl->root);
    static const std::string kNoName;
    // kNoName is static so that both branches are lvalues and name can refer to either without a
    // copy.
    const std::string& name = desc.contains("name") ? desc["name"].get_ref<const std::string&>() : kNoName;
    // Until the root is built, an unnamed instance is called by its template path in messages.
    ctx.object = LoadContext::pathFor(parent, name.empty() ? path : name);
    if (group)
        for (const char* k : {"name", "id", "tag", "active", "position", "rotation", "scale"})
            if (desc.contains(k))
                ctx.fail(std::string("\"") + k + "\" does not apply to " + path +
                         ": it places several objects as they are; override their fields with \"set\"");

    LoadContext inner = ctx.forTemplate(tmpl->path);
    std::vector<SceneObject*> roots = buildTemplateTree(scene, *tmpl->root, parent, inner);
    // Must come before the overrides. A reference's callback holds the address of its slot, and
    // overriding a list of references resizes that list, so a callback still waiting would write
    // to freed memory or undo the override.
    resolveReferences(inner);
    // Hands the template's components to the placing context, so that runLoadChecks on it covers
    // them with their overrides applied.
    ctx.built.insert(ctx.built.end(), inner.built.begin(), inner.built.end());

    SceneObject& root = *roots.front();
    if (group) {
        // An empty description is passed because "id" was refused above for a group.
        for (SceneObject* r : roots) registerId(ctx, Json::object(), *r);
    } else {
        // The rename comes before pathOf, so messages from here on show the instance's name.
        if (!name.empty()) root.setName(name);
        ctx.object = LoadContext::pathOf(root);
        applyHeader(root, desc, ctx);
        registerId(ctx, desc, root);
    }
    if (desc.contains("set")) applyOverrides(roots, group, desc["set"], ctx);
    if (desc.contains("children"))
        ctx.fail("a template instance takes no \"children\": switch the template's own on or off with "
                 "\"activate\", add components with \"components\" or \"add\"");
    if (desc.contains("components")) {
        if (group)
            ctx.fail("\"components\" does not apply to " + path + ": it places several objects; name the one to "
                     "add them to with \"add\": {\"" + roots.front()->name() + "\": [...]}");
        addComponents(root, desc["components"], "\"components\"", ctx);
    }
    if (desc.contains("add")) {
        const Json& add = desc["add"];
        if (!add.is_object()) ctx.fail("\"add\" must be an object of object paths and component lists");
        for (auto& [where, list] : add.items())
            if (!isCommentKey(where))
                addComponents(targetOf(roots, group, where, "add \"" + quoteText(where) + "\"", roots.front()->name(), ctx),
                              list, "add \"" + quoteText(where) + "\"", ctx);
    }
    // Runs last, after the overrides and added components are in place.
    if (desc.contains("activate")) applyActivation(roots, group, desc["activate"], ctx);
    // For a group this is just the first object; the others are reached through the scene or their
    // parent.
    return root;
}

void runLoadChecks(LoadContext& ctx) {
    for (Component* c : ctx.built) {
        // Skips components that are no longer alive, and those without type information, which
        // have no checks to run.
        if (!c->alive() || !c->typeInfo()) continue;
        for (auto& check : c->typeInfo()->loadChecks) {
            std::string problem = check.run(*c);
            if (problem.empty()) continue;
            // Filled in only on failure, so the error names the component and field at fault; the
            // first problem ends the run.
            ctx.object = LoadContext::pathOf(c->object());
            ctx.component = c->typeName();
            ctx.field = check.field;
            ctx.fail(problem);
        }
    }
    ctx.object.clear();
    ctx.component.clear();
    ctx.field.clear();
}

}  // namespace rb
