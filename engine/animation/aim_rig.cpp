#include "engine/animation/aim_rig.h"

#include "engine/scene/type_builder.h"

namespace rb {

void RigBuilder::registerType(Registry& r) { TypeBuilder<RigBuilder>(r, "RigBuilder"); }

void MultiAimConstraint::registerType(Registry& r) {
    TypeBuilder<MultiAimConstraint>(r, "MultiAimConstraint").field("weight", &MultiAimConstraint::weight);
}

}  // namespace rb
