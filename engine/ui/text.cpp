/*
 * Stores the string a UI text shows and describes the component to the type registry as "Text".
 */
#include "engine/ui/text.h"

#include "engine/core/engine_context.h"
#include "engine/core/scene_object.h"
#include "engine/scene/type_builder.h"

namespace rb {

void Text::setText(std::string value) {
    m_text = std::move(value);
    context().trace().text(object().path(), m_text);
}

void Text::registerType(Registry& r) {
    // The alignment names follow the enum's order, so "left" pairs with Left.
    TypeBuilder<Text>(r, "Text")
        .field("text", &Text::m_text)
        .field("fontSize", &Text::fontSize)
        .field("color", &Text::color)
        .enumField("alignment", &Text::alignment, {"left", "center", "right"})
        .field("bold", &Text::bold);
}

}  // namespace rb
