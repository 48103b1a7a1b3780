/*
 * Registers this folder's component types under their stored names; registerGameTypes calls it
 * before the other folders.
 */
#include "game/weapons/register_weapons.h"

#include "game/weapons/aim_source.h"
#include "game/weapons/pickup_trigger.h"
#include "game/weapons/shooter.h"

namespace rb {

void registerWeapons(Registry& r) {
    Shooter::registerType(r);
    AimSource::registerType(r);
    PickupTrigger::registerType(r);
}

}  // namespace rb
