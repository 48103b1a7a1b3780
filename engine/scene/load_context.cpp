/*
 * Keeps the position of a load (file, object, component, field) and turns it into the prefix of
 * error messages. Readers set these strings as they go, and fail() puts whatever they hold at that
 * moment into a LoadError. References are queued with a copy of the position, looked up through
 * `ids` when the queue runs, and can be dropped before that by a later value for the same field.
 * Queued functions point back to their context, so it must stay in place until they have run.
 */
#include "engine/scene/load_context.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/scene/json_text.h"

namespace rb {

namespace {
// Paths and names in messages are cut here: long enough to be told apart,
// short enough for a message (a name can be as long as the file).
constexpr size_t kPlace = 400;
}  // namespace

std::string LoadContext::where() const {
    std::string w = file;
    if (!object.empty()) w += ": object '" + quoteText(object, kPlace) + "'";
    if (!component.empty()) w += ", component " + quoteText(component, kPlace);
    if (!field.empty()) w += ", field '" + quoteText(field, kPlace) + "'";
    return w;
}

std::string LoadContext::pathFor(const SceneObject* parent, std::string_view name) {
    std::vector<const SceneObject*> chain;
    for (const SceneObject* o = parent; o; o = o->parent()) chain.push_back(o);
    // Up to one character past the cut, so that where() still marks it.
    std::string out;
    // Room is what is left up to 401 bytes: with 398 in `out`, a part of 10 adds 3, and where()
    // then cuts to 400 and appends "...". The inner min keeps the unsigned subtraction from
    // wrapping.
    auto add = [&out](std::string_view part) { out.append(part.substr(0, kPlace + 1 - std::min(out.size(), kPlace + 1))); };
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        add((*it)->name());
        add("/");
    }
    add(name);
    return out;
}

std::string LoadContext::pathOf(const SceneObject& object) { return pathFor(object.parent(), object.name()); }

void LoadContext::fail(const std::string& message) const { throw LoadError(where() + ": " + message); }

// Ids, deferred functions and childDepth start afresh, so a template's ids cannot clash with those
// of the file placing it. The result may point to this context and must not outlive it.
LoadContext LoadContext::forTemplate(std::string templateFile) const {
    LoadContext inner(content, registry, std::move(templateFile));
    inner.templateDepth = templateDepth + 1;
    inner.levelRefsLater = levelRefsLater;
    inner.spawnScene = spawnScene;
    // A template placed by a scene file sends its level references to that file;
    // one placed by another template, to the file that placed the outer one.
    if (!levelRefsLater && !spawnScene) inner.level = level ? level : const_cast<LoadContext*>(this);
    return inner;
}

SceneObject* LoadContext::findPath(const std::string& path, std::string& why) const {
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    // Tested before `ids`, which still holds the first object of an ambiguous name and would
    // silently pick it.
    if (ambiguous.count(head)) {
        why = "reference '" + quoteText(path) + "' is ambiguous: several objects are named '" + quoteText(head) +
              "'; give one an \"id\"";
        return nullptr;
    }
    auto it = ids.find(head);
    if (it == ids.end()) {
        why = "reference to '" + quoteText(path) + "': no object with that id or name in this file";
        return nullptr;
    }
    SceneObject* obj = it->second;
    while (slash != std::string::npos) {
        size_t next = path.find('/', slash + 1);
        std::string part = path.substr(slash + 1, next == std::string::npos ? std::string::npos : next - slash - 1);
        SceneObject* child = obj->findChild(part);
        if (!child) {
            why = "reference to '" + quoteText(path) + "': '" + quoteText(obj->name()) + "' has no child '" +
                  quoteText(part) + "'";
            return nullptr;
        }
        obj = child;
        slash = next;
    }
    return obj;
}

SceneObject* LoadContext::resolvePath(const std::string& path) const {
    std::string why;
    SceneObject* obj = findPath(path, why);
    if (!obj) fail(why);
    return obj;
}

// Without an owner the entry can never be dropped by overridden().
void LoadContext::defer(std::function<void()> fn) { deferFor(nullptr, {}, std::move(fn)); }

void LoadContext::deferFor(const Component* owner, std::string valueField, std::function<void()> fn) {
    std::string o = object, c = component, f = field;
    deferred.push_back({[this, o, c, f, fn = std::move(fn)] {
                            object = o;
                            component = c;
                            field = f;
                            fn();
                        },
                        owner, std::move(valueField)});
}

// A value for "stats" drops what waits for "stats", "stats.icon" and "stats[2]", but not for
// "statsMax": the character after the prefix must be '.' or '['.
void LoadContext::overridden(const Component* owner, const std::string& valueField) {
    if (!owner) return;
    auto under = [&](const std::string& f) {
        return f == valueField || (f.size() > valueField.size() && f.compare(0, valueField.size(), valueField) == 0 &&
                                   (f[valueField.size()] == '.' || f[valueField.size()] == '['));
    };
    std::erase_if(deferred, [&](const Deferred& d) { return d.owner == owner && under(d.field); });
}

void LoadContext::guard(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const LoadError&) {
        throw;
    } catch (const std::exception& e) {
        fail(e.what());
    }
}

}  // namespace rb
