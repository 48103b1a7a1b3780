/*
 * Starts one colour tween on start(), from the sprite's current colour to Color(0.f) over
 * kFadeTime; its completion callback destroys the whole object, not just this component.
 */
#include "game/world/footprint.h"

#include "engine/render/sprite_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/tween/tween.h"

namespace rb {

void Footprint::start() {
    Ref<SpriteRenderer> sprite = &require<SpriteRenderer>();
    engine()
        .tweens()
        .color(&object(), sprite->color, Color(0.f), kFadeTime, [sprite](Color c) { sprite->color = c; })
        .setEase(Ease::Spring)
        .onComplete([this] { destroy(object()); });
}

void Footprint::registerType(Registry& r) { TypeBuilder<Footprint>(r, "FeetSprite"); }

}  // namespace rb
