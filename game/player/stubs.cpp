// Registration of the character rig, which only carries scene settings.
#include "engine/scene/type_builder.h"
#include "game/shared/rig.h"

namespace rb {

void registerRigTypes(Registry& r) {
    TypeBuilder<RigBuilder>(r, "RigBuilder");
    TypeBuilder<MultiAimConstraint>(r, "MultiAimConstraint").field("weight", &MultiAimConstraint::weight);
}

}  // namespace rb
