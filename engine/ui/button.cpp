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

void Button::registerType(Registry& r) {
    TypeBuilder<Button>(r, "Button")
        .field("target", &Button::target)
        .field("operation", &Button::operation)
        .field("interactable", &Button::interactable)
        .op("click", &Button::click);
}

}  // namespace rb
