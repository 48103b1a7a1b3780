/*
 * Swaps the object for its shattered version at the same position and rotation when a character or
 * bullet enters, then requests its own destruction.
 */
#include "game/world/breakable.h"

#include "engine/physics/collider.h"
#include "engine/scene/type_builder.h"
#include "game/shared/tags.h"

namespace rb {

void Breakable::onTriggerEnter(Collider& other) {
    SceneObject& who = other.object();
    if (!who.compareTag(tags::enemy) && !who.compareTag(tags::player) && !who.compareTag(tags::bullet)) return;
    // Destruction is only requested, so a second collider may still enter before the object goes;
    // without this check it would spawn another shattered copy.
    if (object().destroyRequested()) return;  // already broken this step
    spawn(*shatteredVersion, transform().position(), transform().rotation());
    destroy(object());
}

void Breakable::registerType(Registry& r) {
    TypeBuilder<Breakable>(r, "shatter").field("shattered_obj", &Breakable::shatteredVersion);
}

}  // namespace rb
