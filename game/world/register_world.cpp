#include "game/world/register_world.h"

#include "game/world/auto_destruct.h"
#include "game/world/bat_hit_volume.h"
#include "game/world/bat_pickup.h"
#include "game/world/breakable.h"
#include "game/world/chair.h"
#include "game/world/chair_break_volume.h"
#include "game/world/lamp.h"
#include "game/world/pickup_trigger.h"
#include "game/world/pistol_pickup.h"
#include "game/world/plant_pot.h"
#include "game/world/projectile.h"
#include "game/world/range_ring.h"
#include "game/world/rifle_pickup.h"
#include "game/world/shuriken_projectile.h"
#include "game/world/shuriken_range_ring.h"

namespace rb {

void registerWorld(Registry& r) {
    // Weapon pickups and the rings that say who is in range
    PickupTrigger::registerType(r);
    PistolPickup::registerType(r);
    RiflePickup::registerType(r);
    BatPickup::registerType(r);
    RangeRing::registerType(r);
    ShurikenRangeRing::registerType(r);

    // Projectiles and what they break
    Projectile::registerType(r);
    ShurikenProjectile::registerType(r);
    Breakable::registerType(r);
    AutoDestruct::registerType(r);
    BatHitVolume::registerType(r);

    // Furniture used as weapons, and the broken-chair volume
    Chair::registerType(r);
    Lamp::registerType(r);
    PlantPot::registerType(r);
    ChairBreakVolume::registerType(r);

    // Keys, doors, moving scenery and small effects
}

}  // namespace rb
