#include "game/presentation/following.h"

#include "engine/scene/type_builder.h"

namespace rb {

void following::start() { offset = transform().position() - tofollow->position(); }

void following::update() {
    // A destroyed target leaves this object where it is.
    if (Transform* t = tofollow.get()) transform().setPosition(t->position() + offset);
}

void following::registerType(Registry& r) {
    TypeBuilder<following>(r, "following").field("tofollow", &following::tofollow);
}

}  // namespace rb
