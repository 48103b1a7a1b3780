// Registration of the player components whose behaviour comes with later
// work; only the fields other components read exist yet.
#include "engine/render/sprite_renderer.h"
#include "engine/scene/type_builder.h"
#include "game/player/OtherAttacks.h"
#include "game/player/playergizmos.h"
#include "game/shared/rig.h"

namespace rb {

void OtherAttacks::registerType(Registry& r) { TypeBuilder<OtherAttacks>(r, "OtherAttacks").field("inrange", &OtherAttacks::inrange); }

void playergizmos::registerType(Registry& r) {
    TypeBuilder<playergizmos>(r, "playergizmos").field("radarimg", &playergizmos::radarimg);
}

void registerRigTypes(Registry& r) {
    TypeBuilder<RigBuilder>(r, "RigBuilder");
    TypeBuilder<MultiAimConstraint>(r, "MultiAimConstraint").field("weight", &MultiAimConstraint::weight);
}

}  // namespace rb
