#pragma once
// A scene object: name, tag, active flag, place in the hierarchy, transform
// and the components that give it behaviour. Objects are created and destroyed
// only through their Scene.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace rb {

class Scene;
class EngineContext;
struct TypeInfo;

// The component as a T, or null. A type nothing can derive from (final) is
// told by its exact type, a comparison instead of a walk of the class
// hierarchy: the lookups made every frame ask for such types.
template <class T>
T* componentAs(Component* c) {
    if constexpr (std::is_final_v<T>) return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    else return dynamic_cast<T*>(c);
}

class SceneObject {
public:
    SceneObject(Scene& scene, std::string name, uint32_t id);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    uint32_t id() const { return m_id; }
    const std::string& name() const { return m_name; }
    void setName(std::string n) { m_name = std::move(n); }
    const std::string& tag() const { return m_tag; }
    void setTag(std::string t) { m_tag = std::move(t); }
    bool compareTag(std::string_view t) const { return m_tag == t; }
    // Path of names from the root, for messages ("Enemy1/Radar").
    std::string path() const;
    // Template file this object was spawned from, empty for scene objects.
    const std::string& templateName() const { return m_template; }
    void setTemplateName(std::string t) { m_template = std::move(t); }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void setActive(bool value);

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }
    SceneObject* parent() const { return m_parent; }
    const std::vector<SceneObject*>& children() const { return m_children; }
    void setParent(SceneObject* parent, bool keepWorldPose = true);
    SceneObject* findChild(std::string_view name) const;  // direct child by name

    Scene& scene() const { return *m_scene; }
    EngineContext& context() const;
    const LifeToken& lifeToken() const { return m_life; }
    bool alive() const { return m_life->alive; }
    bool destroyRequested() const { return m_destroyRequested; }

    // Components -----------------------------------------------------------
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    Component& addComponent(std::unique_ptr<Component> c) { return attach(std::move(c)); }

    // A component that must be on this object: a missing one ends the calling
    // callback with a logged null-reference error naming the component's
    // stored type name (or `what`, where the caller names it otherwise).
    template <class T>
    T& require(const char* what = nullptr) const {
        if (T* c = getComponent<T>()) return *c;
        throwMissing(typeid(T).name(), what ? what : storedTypeName(typeid(T)));
    }
    // The registered (scene-file) name of a component type; its C++ name when unregistered.
    const char* storedTypeName(const std::type_info& type) const;
    template <class T>
    T* getComponent() const {
        for (auto& c : m_components)
            if (c->alive())
                if (auto* t = componentAs<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : m_components)
            if (c->alive())
                if (auto* t = componentAs<T>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object included; inactive children are skipped unless asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto* ch : m_children)
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->m_parent)
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }
    Component* findComponentByType(std::string_view typeName) const;

private:
    friend class Scene;
    friend class Component;
    Component& attach(std::unique_ptr<Component> c);
    void refreshActive(bool parentActive);
    void markDestroyed();

    Scene* m_scene;
    uint32_t m_id;
    std::string m_name;
    std::string m_tag = "Untagged";
    std::string m_template;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_destroyRequested = false;
    LifeToken m_life = std::make_shared<LifeState>();
    Transform m_transform{*this};
    SceneObject* m_parent = nullptr;
    std::vector<SceneObject*> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
};

template <class T>
T* Component::getComponent() const {
    return m_object->getComponent<T>();
}

template <class T>
T& Component::require(const char* what) const {
    return m_object->require<T>(what);
}

}  // namespace rb
