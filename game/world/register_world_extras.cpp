// Scene types of the key, television, doors and moving walls, the weapon
// timer ring and the small scene effects.
#include "engine/render/sprite_renderer.h"
#include "engine/scene/type_builder.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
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

// Describes each type in place, through a builder that gets the scene name first and then the
// keys. A field key points to a data member and an operation key to a method that can be called by
// name. Keys are plain strings, so the compiler doesn't notice a misspelt one; their odd spelling
// and capitals have to be kept as they are.
void registerWorldExtras(Registry& r) {
    // Scene name and class name differ here: scenes say "Key", the code says LevelKey.
    TypeBuilder<LevelKey>(r, "Key")
        .field("amplitude", &LevelKey::amplitude)
        .field("speed", &LevelKey::speed)
        .field("target", &LevelKey::target)
        .field("television", &LevelKey::television)
        .field("Collecting_position", &LevelKey::Collecting_position);
    // Besides its two fields the television exposes unlock(), so it can be triggered by name.
    TypeBuilder<Television>(r, "Television")
        .field("unlocked", &Television::unlocked)
        .field("locked", &Television::locked)
        .op("unlock", &Television::unlock);
    // "Time" is spelt with a capital here, while the timer ring, the fan and the pulse use "time".
    TypeBuilder<SlidingDoor>(r, "Leveldoor")
        .field("x", &SlidingDoor::x)
        .field("z", &SlidingDoor::z)
        .field("movement", &SlidingDoor::movement)
        .field("Time", &SlidingDoor::Time)
        .field("leftdoor", &SlidingDoor::leftdoor)
        .field("rightdoor", &SlidingDoor::rightdoor);
    // Shares the keys "x" and "z" with the door, but they fill this class's own members, so
    // changing one type leaves the other alone.
    TypeBuilder<SlidingWall>(r, "WallMovements")
        .field("x", &SlidingWall::x)
        .field("z", &SlidingWall::z)
        .field("Movement_value", &SlidingWall::Movement_value)
        .field("movement_Time", &SlidingWall::movement_Time)
        .field("changed", &SlidingWall::changed);

    // Three methods are exposed next to the data, so the ring can be driven by name as well as
    // from code.
    TypeBuilder<WeaponTimerRing>(r, "Guntimer")
        .field("time", &WeaponTimerRing::time)
        .field("initialtime", &WeaponTimerRing::initialtime)
        .field("battime", &WeaponTimerRing::battime)
        .field("isenemy", &WeaponTimerRing::isenemy)
        .field("fillImage", &WeaponTimerRing::fillImage)
        .op("settimeindicator", &WeaponTimerRing::settimeindicator)
        .op("battimer", &WeaponTimerRing::battimer)
        .op("guntimeOver", &WeaponTimerRing::guntimeOver);

    // Both fields are set in one chain; the order of the calls doesn't matter to the keys.
    TypeBuilder<Fan>(r, "fans").field("time", &Fan::time).field("rotation", &Fan::rotation);
    // No keys follow, so a scene can place this component but can't set values on it through this
    // entry.
    TypeBuilder<Footprint>(r, "FeetSprite");
    TypeBuilder<PulsingHighlight>(r, "Highligthing")
        .field("time", &PulsingHighlight::time)
        .field("scale", &PulsingHighlight::scale);
    // One duration and one operation: the tween can be started by name.
    TypeBuilder<UiPulse>(r, "TImerTween").field("time", &UiPulse::time).op("tween", &UiPulse::tween);
    // "player" is a key like the others here, not the tag used to recognise the player.
    TypeBuilder<TargetArrow>(r, "INdicator")
        .field("player", &TargetArrow::player)
        .field("offsettolookat", &TargetArrow::offsettolookat)
        .field("distancethreshold", &TargetArrow::distancethreshold);
    // Registered by name alone, like the footprint.
    TypeBuilder<FieldOfViewWedge>(r, "FOV");
    TypeBuilder<DebugRay>(r, "Rayrendeing").field("originpoint", &DebugRay::originpoint);
    // The key "twwo" is separate from "twotxt"; both spellings are part of the scene names.
    TypeBuilder<AngleReadout>(r, "Angle")
        .field("onetxt", &AngleReadout::onetxt)
        .field("twotxt", &AngleReadout::twotxt)
        .field("one", &AngleReadout::one)
        .field("twwo", &AngleReadout::twwo);
    // The last four entries add names alone; "onDisable" and "IWeapon" are type names in this
    // position, not a callback or an interface.
    TypeBuilder<PlaceholderDestroyHook>(r, "onDisable");
    TypeBuilder<PlaceholderSphereTrigger>(r, "SphererTirgger");
    TypeBuilder<PlaceholderWeapon>(r, "IWeapon");
    TypeBuilder<PlaceholderPhysicalAttacks>(r, "physicalattacks");
}

}  // namespace rb
