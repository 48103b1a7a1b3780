#pragma once
// Base of every behaviour. The frame loop calls the virtual hooks below; a
// component overrides only those it needs. Hooks not overridden cost nothing
// after their first call: the base version marks itself unused.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/math_fwd.h"
#include "engine/core/ref.h"

namespace rb {

class SceneObject;
class Transform;
class Scene;
class EngineContext;
class Engine;
class Collider;
struct Collision;
struct TypeInfo;
class Routine;
struct Template;

enum Hook : uint32_t {
    kHookUpdate = 1u << 0,
    kHookLateUpdate = 1u << 1,
    kHookFixedUpdate = 1u << 2,
};

class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& object() const { return *m_object; }
    Transform& transform() const;
    Scene& scene() const;
    // The engine running this component, as the core sees it.
    EngineContext& context() const;
    // The same engine as the runtime sees it, with its tweens, content, scenes
    // and preferences: for behaviours above the runtime. Defined by the
    // runtime (engine/runtime/engine.cpp); below it Engine is an incomplete
    // type, so the modules under the runtime cannot use what this returns.
    Engine& engine() const;
    const LifeToken& lifeToken() const { return m_life; }
    bool alive() const { return m_life->alive; }

    bool enabled() const { return m_enabled; }
    void setEnabled(bool value);
    bool isActiveAndEnabled() const;
    // The registered type, or nullptr for an unregistered (code-only) component.
    const TypeInfo* typeInfo() const { return m_type; }
    std::string typeName() const;

    // Lifecycle hooks ---------------------------------------------------------
    virtual void awake() {}      // object first active: references to self
    virtual void onEnable() {}   // became enabled and active
    virtual void onDisable() {}  // stopped being enabled or active, or destroyed
    virtual void start() {}      // once, before its first update
    virtual void update() { m_unusedHooks |= kHookUpdate; }
    virtual void lateUpdate() { m_unusedHooks |= kHookLateUpdate; }
    virtual void fixedUpdate() { m_unusedHooks |= kHookFixedUpdate; }
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onCollisionEnter(const Collision& /*collision*/) {}
    virtual void onDestroy() {}

    // Helpers used by behaviours -----------------------------------------------
    template <class T>
    T* getComponent() const;
    // A component that must be on this object (see SceneObject::require).
    template <class T>
    T& require(const char* what = nullptr) const;
    // Any other lookup result that must be there (see rb::require in ref.h).
    template <class T>
    static T& require(T* p, const char* what) {
        return rb::require(p, what);
    }
    template <class T>
    T* findObjectOfType() const;

    // Calls of one of this component's named operations, in scaled game time.
    void invoke(std::string_view operation, float delay);
    void invokeRepeating(std::string_view operation, float delay, float period);
    void cancelInvoke(std::string_view operation);
    void cancelInvoke();
    bool isInvoking(std::string_view operation) const;
    // A waiting routine owned by this component (ends with it).
    void startRoutine(Routine routine);
    // A closure run after `delay` seconds, owned by this component.
    void after(float delay, std::function<void()> fn, bool realTime = false);

    SceneObject* spawn(const Template& tmpl, vec3 position, quat rotation);
    void destroy(SceneObject& obj, float delay = 0.f);
    void log(std::string_view line) const;
    // A line of the debug channel (EngineContext::debug).
    void debug(std::string_view line) const;

    // Engine internals ----------------------------------------------------------
    uint32_t unusedHooks() const { return m_unusedHooks; }
    bool awoken() const { return m_awoken; }
    bool started() const { return m_started; }
    // Where this component runs among the scene's components in start, the
    // update phases and lookups by type: for those read with the scene, by the
    // type's execution rank, then the object's path, then file order (only
    // objects of one path keep their file order); those added once the scene
    // is entered come after them, in the order they were added.
    uint64_t executionOrder() const { return m_execution; }

private:
    friend class SceneObject;
    friend class Scene;
    SceneObject* m_object = nullptr;
    const TypeInfo* m_type = nullptr;
    LifeToken m_life = std::make_shared<LifeState>();
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enabledNotified = false;  // onEnable delivered and not yet undone
    uint32_t m_unusedHooks = 0;
    uint32_t m_order = 0;      // creation order within the scene
    uint64_t m_execution = 0;  // see executionOrder()
};

}  // namespace rb
