// Scene types of the key, television, doors and moving walls, the weapon
// timer ring and the small scene effects; also the legacy enemy types.
#include "engine/render/sprite_renderer.h"
#include "engine/scene/type_builder.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/world/Angle.h"
#include "game/world/FOV.h"
#include "game/world/FeetSprite.h"
#include "game/world/Guntimer.h"
#include "game/world/Highligthing.h"
#include "game/world/INdicator.h"
#include "game/world/IWeapon.h"
#include "game/world/Key.h"
#include "game/world/Leveldoor.h"
#include "game/world/Rayrendeing.h"
#include "game/world/SphererTirgger.h"
#include "game/world/TImerTween.h"
#include "game/world/Television.h"
#include "game/world/WallMovements.h"
#include "game/world/fans.h"
#include "game/world/onDisable.h"
#include "game/world/physicalattacks.h"

namespace rb {

void registerLegacyEnemies(Registry& r);

void registerWorldExtras(Registry& r) {
    TypeBuilder<Key>(r, "Key")
        .field("amplitude", &Key::amplitude)
        .field("speed", &Key::speed)
        .field("target", &Key::target)
        .field("television", &Key::television)
        .field("Collecting_position", &Key::Collecting_position);
    TypeBuilder<Television>(r, "Television")
        .field("unlocked", &Television::unlocked)
        .field("locked", &Television::locked)
        .op("unlock", &Television::unlock);
    TypeBuilder<Leveldoor>(r, "Leveldoor")
        .field("x", &Leveldoor::x)
        .field("z", &Leveldoor::z)
        .field("movement", &Leveldoor::movement)
        .field("Time", &Leveldoor::Time)
        .field("leftdoor", &Leveldoor::leftdoor)
        .field("rightdoor", &Leveldoor::rightdoor);
    TypeBuilder<WallMovements>(r, "WallMovements")
        .field("x", &WallMovements::x)
        .field("z", &WallMovements::z)
        .field("Movement_value", &WallMovements::Movement_value)
        .field("movement_Time", &WallMovements::movement_Time)
        .field("changed", &WallMovements::changed);

    TypeBuilder<Guntimer>(r, "Guntimer")
        .field("time", &Guntimer::time)
        .field("initialtime", &Guntimer::initialtime)
        .field("battime", &Guntimer::battime)
        .field("isenemy", &Guntimer::isenemy)
        .field("fillImage", &Guntimer::fillImage)
        .op("settimeindicator", &Guntimer::settimeindicator)
        .op("battimer", &Guntimer::battimer)
        .op("guntimeOver", &Guntimer::guntimeOver);

    TypeBuilder<fans>(r, "fans").field("time", &fans::time).field("rotation", &fans::rotation);
    TypeBuilder<FeetSprite>(r, "FeetSprite");
    TypeBuilder<Highligthing>(r, "Highligthing")
        .field("time", &Highligthing::time)
        .field("scale", &Highligthing::scale);
    TypeBuilder<TImerTween>(r, "TImerTween").field("time", &TImerTween::time).op("tween", &TImerTween::tween);
    TypeBuilder<INdicator>(r, "INdicator")
        .field("player", &INdicator::player)
        .field("offsettolookat", &INdicator::offsettolookat)
        .field("distancethreshold", &INdicator::distancethreshold);
    TypeBuilder<FOV>(r, "FOV");
    TypeBuilder<Rayrendeing>(r, "Rayrendeing").field("originpoint", &Rayrendeing::originpoint);
    TypeBuilder<Angle>(r, "Angle")
        .field("onetxt", &Angle::onetxt)
        .field("twotxt", &Angle::twotxt)
        .field("one", &Angle::one)
        .field("twwo", &Angle::twwo);
    TypeBuilder<onDisable>(r, "onDisable");
    TypeBuilder<SphererTirgger>(r, "SphererTirgger");
    TypeBuilder<IWeapon>(r, "IWeapon");
    TypeBuilder<physicalattacks>(r, "physicalattacks");

    registerLegacyEnemies(r);
}

}  // namespace rb
