/*
 * Sets inrange when a player-tagged collider enters the trigger and clears it when one leaves,
 * ignoring other tags.
 */
#include "game/enemies/enemybatattack.h"

#include "engine/physics/collider.h"
#include "game/shared/tags.h"

namespace rb {

void enemybatattack::onTriggerEnter(Collider& other) {
    if (other.object().compareTag(tags::player)) inrange = true;
}

void enemybatattack::onTriggerExit(Collider& other) {
    if (other.object().compareTag(tags::player)) inrange = false;
}

}  // namespace rb
