// The player's melee: target selection, the range test and the swings.
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/type_builder.h"
#include "game/player/OtherAttacks.h"
#include "game/player/Player.h"
#include "game/player/batattack.h"
#include "game/player/batattack1.h"
#include "game/player/closeTrigger.h"
#include "game/player/playergizmos.h"

namespace rb {

void OtherAttacks::registerType(Registry& r) {
    TypeBuilder<OtherAttacks>(r, "OtherAttacks")
        .field("inrange", &OtherAttacks::inrange)
        .field("rotationoffset", &OtherAttacks::rotationoffset)
        .field("smoke", &OtherAttacks::smoke)
        .field("brokenchair", &OtherAttacks::brokenchair)
        .field("brokenLamp", &OtherAttacks::brokenLamp)
        .field("BrokenPot", &OtherAttacks::BrokenPot)
        .refName("player", &OtherAttacks::player)
        .refName("enemy", &OtherAttacks::enemy)
        .refName("playerGizmosSCript", &OtherAttacks::playerGizmosSCript)
        .refName("close", &OtherAttacks::close)
        .op("finclosestenemy", &OtherAttacks::finclosestenemy)
        .op("bathiteffect", &OtherAttacks::bathiteffect)
        .op("brokchair", &OtherAttacks::brokchair)
        .op("brokelamp", &OtherAttacks::brokelamp)
        .op("brokePlant", &OtherAttacks::brokePlant)
        .op("reset", &OtherAttacks::reset)
        .op("chairsfx", &OtherAttacks::chairsfx);
}

void closeTrigger::registerType(Registry& r) {
    TypeBuilder<closeTrigger>(r, "closeTrigger")
        .field("playerScript", &closeTrigger::playerScript)
        .refName("LastEnemy", &closeTrigger::LastEnemy);
}

void playergizmos::registerType(Registry& r) {
    TypeBuilder<playergizmos>(r, "playergizmos")
        .field("redcol", &playergizmos::redcol)
        .field("greencol", &playergizmos::greencol)
        .field("radarimg", &playergizmos::radarimg)
        .field("radius", &playergizmos::radius)
        .field("maxAngle", &playergizmos::maxAngle)
        .enumField("owner", &playergizmos::owner, {"player", "enemy"})
        .refName("enemy", &playergizmos::enemy)
        .refName("otherAttacks", &playergizmos::otherAttacks);
}

void registerMeleeTypes(Registry& r) {
    OtherAttacks::registerType(r);
    closeTrigger::registerType(r);
    playergizmos::registerType(r);
    TypeBuilder<batattack>(r, "batattack").field("playerscript", &batattack::playerscript);
    TypeBuilder<batattack1>(r, "batattack1");
}

}  // namespace rb
