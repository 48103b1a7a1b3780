#pragma once
// The character rig as the scene describes it. Our animator plays whole
// clips, so the rig only carries the designer's settings; nothing drives it.
#include "engine/core/core.h"

namespace rb {

class Registry;

class RigBuilder : public Component {};

class MultiAimConstraint : public Component {
public:
    float weight = 1.f;
};

void registerRigTypes(Registry& r);

}  // namespace rb
