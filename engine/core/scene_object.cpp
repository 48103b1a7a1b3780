/*
 * Links an object to its scene, hierarchy and components, and keeps its effective active state up
 * to date. A change to the active flag or parent goes through refreshActive, which carries it down
 * the tree and has the Scene run the hooks when the scene is live. Attaching a component registers
 * it before any activation.
 */
#include "engine/core/scene_object.h"

#include <algorithm>

#include "engine/core/engine_context.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"

namespace rb {

SceneObject::SceneObject(Scene& scene, std::string name, uint32_t id)
    : m_scene(&scene), m_id(id), m_name(std::move(name)) {}

// Refs share the LifeState, so they can still read this flag after the object is gone.
SceneObject::~SceneObject() { m_life->alive = false; }

EngineContext& SceneObject::context() const { return m_scene->context(); }

const char* SceneObject::storedTypeName(const std::type_info& type) const {
    const TypeInfo* t = context().registry().find(std::type_index(type));
    return t ? t->name.c_str() : type.name();
}

std::string SceneObject::path() const { return m_parent ? m_parent->path() + "/" + m_name : m_name; }

Component& SceneObject::attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    c->m_object = this;
    // typeid on the reference gives the derived type. An unregistered type leaves m_type null.
    if (!c->m_type) c->m_type = context().registry().find(std::type_index(typeid(ref)));
    if (c->m_type)
        for (auto& namer : c->m_type->namers) namer(ref);
    m_components.push_back(std::move(c));
    m_scene->registerComponent(ref);
    // Comes after registration so that awake can find the component through scene lookups. Hooks
    // may run before the caller gets the reference back.
    if (m_scene->live() && m_activeInHierarchy) m_scene->activateTree(*this);
    return ref;
}

Component* SceneObject::findComponentByType(std::string_view typeName) const {
    for (auto& c : m_components)
        if (c->alive() && c->typeInfo() && c->typeInfo()->name == typeName) return c.get();
    return nullptr;
}

SceneObject* SceneObject::findChild(std::string_view name) const {
    for (auto* ch : m_children)
        if (ch->alive() && ch->m_name == name) return ch;
    return nullptr;
}

void SceneObject::setActive(bool value) {
    if (!alive() || m_activeSelf == value) return;
    m_activeSelf = value;
    if (m_scene->live()) context().trace().active(path(), value);
    // A root counts as having an active parent. Under an inactive parent, setActive(true) changes
    // only m_activeSelf and runs no hooks.
    bool parentActive = m_parent ? m_parent->m_activeInHierarchy : true;
    refreshActive(parentActive);
}

void SceneObject::refreshActive(bool parentActive) {
    bool now = parentActive && m_activeSelf;
    // Children depend on this value alone, so if it is unchanged the subtree needs no visit.
    if (now == m_activeInHierarchy) return;
    // Updated before the hooks, because enableNotify checks it.
    m_activeInHierarchy = now;
    if (now) {
        if (m_scene->live()) m_scene->objectBecameActive(*this);
        for (auto* ch : std::vector<SceneObject*>(m_children)) ch->refreshActive(true);
    } else {
        // Children are deactivated before their parent, the reverse of activation.
        for (auto* ch : std::vector<SceneObject*>(m_children)) ch->refreshActive(false);
        if (m_scene->live()) m_scene->objectBecameInactive(*this);
    }
}

void SceneObject::setParent(SceneObject* parent, bool keepWorldPose) {
    if (parent == m_parent) return;
    // The pose is read before relinking so that it can be reapplied under the new parent.
    vec3 pos = m_transform.position();
    quat rot = m_transform.rotation();
    if (m_parent) {
        auto& sib = m_parent->m_children;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    } else {
        auto& roots = m_scene->m_roots;
        roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
    }
    m_parent = parent;
    if (parent) parent->m_children.push_back(this);
    else m_scene->m_roots.push_back(this);
    if (keepWorldPose) {
        m_transform.setPosition(pos);
        m_transform.setRotation(rot);
    }
    m_transform.touched();
    // Moving under an inactive parent deactivates the subtree, and moving out can activate it.
    refreshActive(parent ? parent->m_activeInHierarchy : true);
}

void SceneObject::markDestroyed() {
    // Only marks the object and its components dead; the Scene frees the memory later.
    m_life->alive = false;
    for (auto& c : m_components) c->m_life->alive = false;
}

}  // namespace rb
