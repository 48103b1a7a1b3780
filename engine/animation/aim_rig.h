#pragma once
// The character rig as the scene describes it: a rig root and aim constraints
// with their weights. The animator plays whole clips, so today the rig only
// carries the designer's settings.
#include "engine/core/component.h"

namespace rb {

class Registry;

class RigBuilder : public Component {
public:
    static void registerType(Registry& r);
};

class MultiAimConstraint : public Component {
public:
    float weight = 1.f;
    static void registerType(Registry& r);
};

}  // namespace rb
