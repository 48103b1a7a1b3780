#include "game/world/register_world.h"

#include "game/world/auto_destruct.h"
#include "game/world/bat_hit_volume.h"
#include "game/world/bat_pickup.h"
#include "game/world/breakable.h"
#include "game/world/chair_break_volume.h"
#include "game/world/debug_ray.h"
#include "game/world/fan.h"
#include "game/world/field_of_view_wedge.h"
#include "game/world/footprint.h"
#include "game/world/furniture.h"
#include "game/world/level_key.h"
#include "game/world/gun_pickup.h"
#include "game/world/projectile.h"
#include "game/world/pulsing_highlight.h"
#include "game/world/shuriken_projectile.h"
#include "game/world/sliding_door.h"
#include "game/world/sliding_wall.h"
#include "game/world/target_arrow.h"
#include "game/world/television.h"
#include "game/world/ui_pulse.h"
#include "game/world/weapon_timer_ring.h"

namespace rb {

void registerWorld(Registry& r) {
    // Weapon pickups and the rings that say who is in range
    GunPickup::registerTypes(r);
    BatPickup::registerType(r);

    // Projectiles and what they break
    Projectile::registerType(r);
    ShurikenProjectile::registerType(r);
    Breakable::registerType(r);
    AutoDestruct::registerType(r);
    BatHitVolume::registerType(r);

    // Furniture used as weapons, and the broken-chair volume
    Furniture::registerTypes(r);
    ChairBreakVolume::registerType(r);

    // Keys, doors, moving scenery and small effects
    LevelKey::registerType(r);
    Television::registerType(r);
    SlidingDoor::registerType(r);
    SlidingWall::registerType(r);
    WeaponTimerRing::registerType(r);
    Fan::registerType(r);
    Footprint::registerType(r);
    PulsingHighlight::registerType(r);
    UiPulse::registerType(r);
    TargetArrow::registerType(r);
    FieldOfViewWedge::registerType(r);
    DebugRay::registerType(r);
}

}  // namespace rb
