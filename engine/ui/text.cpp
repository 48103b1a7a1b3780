#include "engine/ui/text.h"

#include "engine/core/engine_context.h"
#include "engine/core/scene_object.h"

namespace rb {

void Text::setText(std::string value) {
    m_text = std::move(value);
    context().trace().text(object().path(), m_text);
}

}  // namespace rb
