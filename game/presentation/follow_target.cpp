#include "game/presentation/follow_target.h"

#include "engine/scene/type_builder.h"

namespace rb {

void FollowTarget::start() { offset = transform().position() - tofollow->position(); }

void FollowTarget::update() {
    // A destroyed target leaves this object where it is.
    if (Transform* t = tofollow.get()) transform().setPosition(t->position() + offset);
}

void FollowTarget::registerType(Registry& r) {
    TypeBuilder<FollowTarget>(r, "following").field("tofollow", &FollowTarget::tofollow);
}

}  // namespace rb
