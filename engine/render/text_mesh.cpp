/*
 * Changes a label's text at run time and traces the change, while the registered "text" field
 * binds straight to the member and so bypasses setText().
 */
#include "engine/render/text_mesh.h"

#include "engine/core/engine_context.h"
#include "engine/core/scene_object.h"
#include "engine/scene/type_builder.h"

namespace rb {

void TextMesh::setText(std::string value) {
    m_text = std::move(value);
    context().trace().text(object().path(), m_text);
}

void TextMesh::registerType(Registry& r) {
    TypeBuilder<TextMesh>(r, "TextMesh")
        .field("color", &TextMesh::color)
        .field("size", &TextMesh::size)
        .field("text", &TextMesh::m_text);
}

}  // namespace rb
