#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/type_builder.h"
#include "game/world/auto_destruct.h"
#include "game/world/bat_pickup.h"
#include "game/world/projectile.h"
#include "game/world/pistol_pickup.h"
#include "game/world/pickup_trigger.h"
#include "game/world/rifle_pickup.h"
#include "game/world/bat_hit_volume.h"
#include "game/world/range_ring.h"
#include "game/world/breakable.h"
#include "game/world/shuriken_projectile.h"
#include "game/world/shuriken_range_ring.h"

#include "game/world/angle_readout.h"
#include "game/world/debug_ray.h"
#include "game/world/fan.h"
#include "game/world/field_of_view_wedge.h"
#include "game/world/footprint.h"
#include "game/world/level_key.h"
#include "game/world/placeholder_destroy_hook.h"
#include "game/world/placeholder_physical_attacks.h"
#include "game/world/placeholder_sphere_trigger.h"
#include "game/world/placeholder_weapon.h"
#include "game/world/pulsing_highlight.h"
#include "game/world/sliding_door.h"
#include "game/world/sliding_wall.h"
#include "game/world/target_arrow.h"
#include "game/world/television.h"
#include "game/world/ui_pulse.h"
#include "game/world/weapon_timer_ring.h"

namespace rb {

void registerWorld(Registry& r) {
    TypeBuilder<PickupTrigger>(r, "Hover")
        .field("notrotate", &PickupTrigger::notrotate)
        .field("occupiedbyenemy", &PickupTrigger::occupiedbyenemy);
    TypeBuilder<PistolPickup>(r, "Gunpickup");
    TypeBuilder<RiflePickup>(r, "Rifflepickup");
    TypeBuilder<BatPickup>(r, "Batpickup")
        .field("meshRenderer", &BatPickup::meshRenderer)
        .field("boxCollider", &BatPickup::boxCollider);

    TypeBuilder<RangeRing>(r, "rADARTRIGGER")
        .enumField("Enemy", &RangeRing::Enemy, {"player", "cpu"})
        .field("thisobj", &RangeRing::thisobj)
        .refName("radarimg", &RangeRing::radarimg)
        .op("green", &RangeRing::green)
        .op("red", &RangeRing::red);
    TypeBuilder<ShurikenRangeRing>(r, "shurikentrigger")
        .enumField("Enemy", &ShurikenRangeRing::Enemy, {"player", "cpu"})
        .field("thisobj", &ShurikenRangeRing::thisobj)
        .refName("radarimg", &ShurikenRangeRing::radarimg)
        .op("green", &ShurikenRangeRing::green)
        .op("red", &ShurikenRangeRing::red);

    TypeBuilder<Projectile>(r, "Bullet").field("speed", &Projectile::speed).field("hitvfx", &Projectile::hitvfx);
    TypeBuilder<ShurikenProjectile>(r, "shurikenprojectile")
        .field("speed", &ShurikenProjectile::speed)
        .field("hitvfx", &ShurikenProjectile::hitvfx);
    TypeBuilder<Breakable>(r, "shatter").field("shattered_obj", &Breakable::shattered_obj);
    TypeBuilder<AutoDestruct>(r, "AutoDestruct").field("time", &AutoDestruct::time);
    TypeBuilder<BatHitVolume>(r, "battrigger").enumField("opponent", &BatHitVolume::opponent, {"player", "enemy"});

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
    AngleReadout::registerType(r);
    PlaceholderDestroyHook::registerType(r);
    PlaceholderSphereTrigger::registerType(r);
    PlaceholderWeapon::registerType(r);
    PlaceholderPhysicalAttacks::registerType(r);
}

}  // namespace rb
