#pragma once
// State of one scene or template being read, so that every error names the
// file, the object and the field it is about.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace rb {

class Component;
class Content;
class Registry;
class Scene;
class SceneObject;

class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct LoadContext {
    Content& content;
    Registry& registry;
    std::string file;
    std::string object;     // path of the object being read, for messages (see pathFor)
    std::string component;  // type being read
    std::string field;      // field being read
    // Reference resolution waits until every object of the file exists. A
    // template's reference to an object of the level remembers the component
    // and field it fills, so that the placing file's own value for that field
    // (a "set" override) replaces it instead of being overwritten by it.
    struct Deferred {
        std::function<void()> run;
        const Component* owner = nullptr;
        std::string field;
    };
    std::vector<Deferred> deferred;
    Component* reading = nullptr;  // the component whose fields are being read
    std::unordered_map<std::string, SceneObject*> ids;
    std::unordered_set<std::string> ambiguous;
    int templateDepth = 0;
    int childDepth = 0;  // children being read inside each other, against a file that nests without end

    // A reference written "/id/child" names an object of the level, not of the
    // template it is written in. Where it is looked up depends on how the
    // template is being built:
    LoadContext* level = nullptr;  // placed by a scene file: among that file's objects, once all exist
    bool levelRefsLater = false;   // the check of a template on its own: left unset until placed
    Scene* spawnScene = nullptr;   // spawned during play: among the objects the scene file named
    // (A scene file itself reads "/id" as "id".)

    // The components built under this context and the templates placed by it,
    // for the checks that need the whole file (see runLoadChecks).
    std::vector<Component*> built;

    LoadContext(Content& c, Registry& r, std::string f) : content(c), registry(r), file(std::move(f)) {}

    // The context of a template built from this one: it inherits where level
    // references go.
    LoadContext forTemplate(std::string templateFile) const;

    std::string where() const;
    // The path of an object named `name` under `parent` as messages show it
    // (`object`): cut after a few hundred characters, as a name can be as long
    // as the file and every object below it would hold the whole of it.
    static std::string pathFor(const SceneObject* parent, std::string_view name);
    static std::string pathOf(const SceneObject& object);
    [[noreturn]] void fail(const std::string& message) const;
    // Finds "id/child/grandchild"; fails with a message when nothing matches.
    SceneObject* resolvePath(const std::string& path) const;
    // The same without failing: nullptr and the reason in `why`.
    SceneObject* findPath(const std::string& path, std::string& why) const;
    // Runs `fn` later with this context's position restored, for messages.
    void defer(std::function<void()> fn);
    // The same for a value of `field` of `owner`, which a later value for that
    // field (or for a list or group holding it) drops.
    void deferFor(const Component* owner, std::string field, std::function<void()> fn);
    // A value for `field` of `owner` is being read: what was deferred for it
    // (and for what lies under it) is dropped.
    void overridden(const Component* owner, const std::string& field);
    // Runs `fn`; any other exception than a LoadError (a library's type or
    // range error, an allocation failure) becomes a LoadError naming where it happened.
    void guard(const std::function<void()>& fn);
};

}  // namespace rb
