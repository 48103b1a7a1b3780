#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/scene/content.h"

namespace rb {

Component::~Component() { m_life->alive = false; }

Transform& Component::transform() const { return m_object->transform(); }
Scene& Component::scene() const { return m_object->scene(); }
Engine& Component::engine() const { return m_object->engine(); }

std::string Component::typeName() const { return m_type ? m_type->name : std::string("Component"); }

void Component::setEnabled(bool value) {
    if (m_enabled == value || !alive()) return;
    m_enabled = value;
    m_object->scene().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return m_enabled && alive() && m_object->activeInHierarchy(); }

void Component::invoke(std::string_view operation, float delay) {
    engine().scheduler().invoke(*this, operation, delay);
}
void Component::invokeRepeating(std::string_view operation, float delay, float period) {
    engine().scheduler().invoke(*this, operation, delay, period);
}
void Component::cancelInvoke(std::string_view operation) { engine().scheduler().cancel(*this, operation); }
void Component::cancelInvoke() { engine().scheduler().cancelAll(*this); }
bool Component::isInvoking(std::string_view operation) const {
    return engine().scheduler().isInvoking(*this, operation);
}
void Component::startRoutine(Routine routine) { engine().scheduler().start(*this, std::move(routine)); }
void Component::after(float delay, std::function<void()> fn, bool realTime) {
    engine().scheduler().after(this, delay, std::move(fn), realTime);
}

SceneObject* Component::spawn(const Template& tmpl, vec3 position, quat rotation) {
    return engine().content().instantiate(scene(), tmpl, position, rotation);
}

void Component::destroy(SceneObject& obj, float delay) { obj.scene().destroy(obj, delay); }

void Component::log(std::string_view line) const { m_object->engine().log(line); }

}  // namespace rb
