/*
 * Registers SpriteRenderer with one named entry for each of its public data fields; no drawing
 * happens here, so a field added to the class needs its own entry below.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/scene/type_builder.h"

namespace rb {

void SpriteRenderer::registerType(Registry& r) {
    TypeBuilder<SpriteRenderer>(r, "SpriteRenderer")
        .field("color", &SpriteRenderer::color)
        .field("shape", &SpriteRenderer::shape)
        .field("size", &SpriteRenderer::size)
        .field("billboard", &SpriteRenderer::billboard)
        .field("fillAmount", &SpriteRenderer::fillAmount)
        .field("thickness", &SpriteRenderer::thickness)
        .field("sortingOrder", &SpriteRenderer::sortingOrder)
        .field("onGround", &SpriteRenderer::onGround);
}

}  // namespace rb
