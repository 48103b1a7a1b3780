#pragma once
// Keeps its object at the centre of the bounding box of several targets.
#include <vector>

#include "engine/runtime/behaviour.h"

namespace rb {

class Registry;

class TargetGroupCentre : public Component {
public:
    std::vector<Ref<Transform>> targets;

    void lateUpdate() override;

    static void registerType(Registry& r);
};

}  // namespace rb
