#include "game/world/footprint.h"

#include "engine/render/sprite_renderer.h"
#include "game/shared/need.h"

namespace rb {

void Footprint::start() {
    Ref<SpriteRenderer> sprite = &need(getComponent<SpriteRenderer>(), "SpriteRenderer");
    engine()
        .tweens()
        .color(&object(), sprite->color, Color(0.f), kFadeTime, [sprite](Color c) { sprite->color = c; })
        .setEase(Ease::Spring)
        .onComplete([this] { destroy(object()); });
}

}  // namespace rb
