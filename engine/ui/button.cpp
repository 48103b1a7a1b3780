#include "engine/ui/button.h"

#include "engine/core/engine_context.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/scene/type_builder.h"
#include "engine/ui/canvas_group.h"

namespace rb {

bool Button::usable() const { return interactable && isActiveAndEnabled() && CanvasGroup::interactableAt(object()); }

void Button::click() {
    ++m_clicks;
    SceneObject& t = *target;  // a missing target ends the click with a logged error
    for (auto& c : t.components()) {
        if (!c->alive() || !c->typeInfo()) continue;
        if (auto* fn = c->typeInfo()->findOperation(operation)) {
            Component* comp = c.get();
            scene().guarded(*comp, operation.c_str(), [&] { (*fn)(*comp); });
            return;
        }
    }
    log("Button on '" + object().path() + "': no component of '" + t.path() + "' has the operation '" + operation +
        "'");
}

namespace {
// A mistyped operation would only show when a player presses the control; the
// file is refused instead. An unset target is the content checker's to report.
std::string checkOperation(const Button& b) {
    const SceneObject* t = b.target.get();
    if (!t) return "";
    for (auto& c : t->components())
        if (c->typeInfo() && c->typeInfo()->findOperation(b.operation)) return "";
    return "no such operation '" + b.operation + "': no component of '" + t->path() + "' has it";
}
}  // namespace

void Button::registerType(Registry& r) {
    TypeBuilder<Button>(r, "Button")
        .needs({"target"})
        .field("target", &Button::target)
        .field("operation", &Button::operation)
        .field("interactable", &Button::interactable)
        .op("click", &Button::click)
        .check("operation", &checkOperation);
}

}  // namespace rb
