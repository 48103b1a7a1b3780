#include "engine/scene/load_context.h"

#include "engine/core/scene_object.h"

namespace rb {

std::string LoadContext::where() const {
    std::string w = file;
    if (!object.empty()) w += ": object '" + object + "'";
    if (!component.empty()) w += ", component " + component;
    if (!field.empty()) w += ", field '" + field + "'";
    return w;
}

void LoadContext::fail(const std::string& message) const { throw LoadError(where() + ": " + message); }

SceneObject* LoadContext::resolvePath(const std::string& path) const {
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    if (ambiguous.count(head))
        fail("reference '" + path + "' is ambiguous: several objects are named '" + head + "'; give one an \"id\"");
    auto it = ids.find(head);
    if (it == ids.end()) fail("reference to '" + path + "': no object with that id or name in this file");
    SceneObject* obj = it->second;
    while (slash != std::string::npos) {
        size_t next = path.find('/', slash + 1);
        std::string part = path.substr(slash + 1, next == std::string::npos ? std::string::npos : next - slash - 1);
        SceneObject* child = obj->findChild(part);
        if (!child) fail("reference to '" + path + "': '" + obj->name() + "' has no child '" + part + "'");
        obj = child;
        slash = next;
    }
    return obj;
}

void LoadContext::defer(std::function<void()> fn) {
    std::string o = object, c = component, f = field;
    deferred.push_back([this, o, c, f, fn = std::move(fn)] {
        object = o;
        component = c;
        field = f;
        fn();
    });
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
