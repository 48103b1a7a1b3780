/*
 * Passes a behaviour's requests on to whoever carries them out: the owning object for transform,
 * scene and context, the context's scheduler for delayed calls and routines, the scene for
 * enabling and destruction. The forwarding calls follow m_object unchecked, so they need a
 * component already attached to an object.
 */
#include "engine/core/component.h"

#include "engine/core/engine_context.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace rb {

// The flag lives in shared state, so a holder of the token can still read it once the component is
// gone.
Component::~Component() { m_life->alive = false; }

Transform& Component::transform() const { return m_object->transform(); }
Scene& Component::scene() const { return m_object->scene(); }
EngineContext& Component::context() const { return m_object->context(); }

std::string Component::typeName() const { return m_type ? m_type->name : std::string("Component"); }

void Component::setEnabled(bool value) {
    // An unchanged value stops here, so the scene hears of real changes only.
    if (m_enabled == value || !alive()) return;
    // Stored before the scene is told, so isActiveAndEnabled() already answers with the new value
    // during that call.
    m_enabled = value;
    m_object->scene().componentEnabledChanged(*this);
}

// Tested left to right: m_object is followed only for a live component.
bool Component::isActiveAndEnabled() const { return m_enabled && alive() && m_object->activeInHierarchy(); }

void Component::invoke(std::string_view operation, float delay) {
    context().scheduler().invoke(*this, operation, delay);
}
void Component::invokeRepeating(std::string_view operation, float delay, float period) {
    context().scheduler().invoke(*this, operation, delay, period);
}
void Component::cancelInvoke(std::string_view operation) { context().scheduler().cancel(*this, operation); }
void Component::cancelInvoke() { context().scheduler().cancelAll(*this); }
bool Component::isInvoking(std::string_view operation) const {
    return context().scheduler().isInvoking(*this, operation);
}
void Component::startRoutine(Routine routine) { context().scheduler().start(*this, std::move(routine)); }
void Component::after(float delay, std::function<void()> fn, bool realTime) {
    context().scheduler().after(this, delay, std::move(fn), realTime);
}

SceneObject* Component::spawn(const Template& tmpl, vec3 position, quat rotation) {
    return context().instantiate(scene(), tmpl, position, rotation);
}

// Goes through the scene of obj, which need not be this component's own.
void Component::destroy(SceneObject& obj, float delay) { obj.scene().destroy(obj, delay); }

void Component::log(std::string_view line) const { context().log(line); }
void Component::debug(std::string_view line) const { context().debug(line); }

}  // namespace rb
