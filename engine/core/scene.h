#pragma once
// A loaded scene: its objects and the per-phase dispatch of their components.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/scene_object.h"

namespace rb {

class EngineContext;

class Scene {
public:
    Scene(EngineContext& engine, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return m_name; }
    int buildIndex() const { return m_buildIndex; }
    EngineContext& context() const { return *m_engine; }

    // A new object. `announce` controls whether creation is traced as a spawn.
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    // Runs awake/onEnable for an object tree built while loading or spawning.
    void activateTree(SceneObject& root);
    // Request destruction at the end of this frame (delay 0) or later, in scaled time.
    void destroy(SceneObject& obj, float delay = 0.f);
    void destroyImmediate(SceneObject& obj);

    const std::vector<SceneObject*>& roots() const { return m_roots; }
    std::vector<SceneObject*> allObjects() const;
    SceneObject* findByName(std::string_view name) const;  // first active object with that name
    // The objects the scene file named (by id, or by a name no other object of
    // the file has), for templates spawned during play that refer to the level.
    void nameObject(const std::string& name, SceneObject& obj);
    SceneObject* namedObject(const std::string& name) const;  // nullptr when absent or destroyed

    // Lookups by type, in creation order. Services call these every frame, so
    // the components of each type asked for are kept until the set changes.
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (auto& [c, t] : typed<T>())
            if (c->alive() && (includeInactive || c->object().activeInHierarchy())) return static_cast<T*>(t);
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& [c, t] : typed<T>())
            if (c->alive() && (includeInactive || c->object().activeInHierarchy())) out.push_back(static_cast<T*>(t));
        return out;
    }
    size_t objectCount() const { return m_objects.size(); }
    size_t componentCount() const { return m_components.size(); }

    // Frame-loop phases (called by the Engine) ---------------------------------
    void runPendingStarts();
    void runFixedUpdate();
    void runUpdate();
    void runLateUpdate();
    void tickDelayedDestroys(double scaledTime);
    void flushDestroyed();
    void destroyAll();  // scene unload
    bool unloading() const { return m_unloading; }
    // A scene being read from a file is not live: nothing wakes until it is entered.
    bool live() const { return m_live && m_suspendWake == 0; }
    void setLive() { m_live = true; }
    void suspendWake() { ++m_suspendWake; }
    void resumeWake() { --m_suspendWake; }

    // Called by SceneObject / Component ------------------------------------
    void registerComponent(Component& c);
    void noteStartNeeded(Component& c) { m_pendingStart.push_back(&c); }
    void objectBecameActive(SceneObject& obj);
    void objectBecameInactive(SceneObject& obj);
    void componentEnabledChanged(Component& c);

    // Runs a hook, turning a missing reference into a logged error.
    void guarded(Component& c, const char* hook, const std::function<void()>& fn);

private:
    // The components of one asked-for type, kept up to date as components come
    // and go (new ones are matched against every type asked for so far).
    using TypedList = std::vector<std::pair<Component*, void*>>;
    struct TypedCache {
        void* (*match)(Component*) = nullptr;
        TypedList list;
    };
    template <class T>
    static void* matchType(Component* c) {
        return static_cast<void*>(dynamic_cast<T*>(c));
    }
    template <class T>
    const TypedList& typed() const {
        auto [it, fresh] = m_typed.try_emplace(std::type_index(typeid(T)));
        TypedCache& tc = it->second;
        if (fresh) {
            tc.match = &matchType<T>;
            for (Component* c : m_components)
                if (void* t = matchType<T>(c)) tc.list.push_back({c, t});
        }
        return tc.list;
    }

    template <class F>
    void dispatch(uint32_t hookBit, const char* hookName, F&& call);
    void destroyTree(SceneObject& obj);
    void wake(Component& c);
    void enableNotify(Component& c);
    void disableNotify(Component& c);

    EngineContext* m_engine;
    std::string m_name;
    int m_buildIndex;
    uint32_t m_nextId = 1;
    uint32_t m_nextOrder = 1;
    bool m_unloading = false;
    bool m_live = false;
    int m_suspendWake = 0;
    std::vector<std::unique_ptr<SceneObject>> m_objects;
    std::vector<SceneObject*> m_roots;
    std::vector<Component*> m_components;  // creation order
    std::vector<Component*> m_pendingStart;
    std::vector<SceneObject*> m_destroyQueue;
    struct DelayedDestroy {
        double at;
        uint64_t seq;
        Ref<SceneObject> obj;
    };
    std::vector<DelayedDestroy> m_delayedDestroys;
    uint64_t m_destroySeq = 0;
    bool m_componentsDirty = false;
    mutable std::unordered_map<std::type_index, TypedCache> m_typed;
    std::unordered_map<std::string, Ref<SceneObject>> m_named;
    friend class SceneObject;
};

template <class T>
T* Component::findObjectOfType() const {
    return m_object->scene().findObjectOfType<T>();
}

}  // namespace rb
