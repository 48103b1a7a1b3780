#include "game/presentation/follow_target.h"

#include "engine/scene/type_builder.h"

namespace rb {

void FollowTarget::start() { m_offset = transform().position() - target->position(); }

void FollowTarget::update() {
    // A destroyed target leaves this object where it is.
    if (Transform* t = target.get()) transform().setPosition(t->position() + m_offset);
}

void FollowTarget::registerType(Registry& r) {
    TypeBuilder<FollowTarget>(r, "following").field("tofollow", &FollowTarget::target);
}

}  // namespace rb
