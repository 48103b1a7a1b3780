/*
 * Registers the cover spot as `coverposition`, with its claim flag and `cover` reference as
 * fields.
 */
#include "game/enemies/cover_position.h"

#include "engine/scene/type_builder.h"

namespace rb {

void CoverPosition::registerType(Registry& r) {
    TypeBuilder<CoverPosition>(r, "coverposition")
        .field("occupied", &CoverPosition::occupied)
        .field("cover", &CoverPosition::cover);
}

}  // namespace rb
