#include "game/world/Hover.h"

#include "engine/physics/collider.h"
#include "game/shared/Ipickup.h"
#include "game/shared/need.h"
#include "game/shared/tags.h"

namespace rb {

void Hover::fixedUpdate() {
    // One degree per physics step: the spin rate follows the physics rate.
    if (!notrotate) transform().rotateAround(transform().position(), transform().up(), 1.f);
}

void Hover::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag(tags::player) && !other.object().compareTag(tags::enemy)) return;
    need(object().getComponent<Ipickup>(), "Ipickup").pickup(other);
}

}  // namespace rb
