#pragma once
// The tutorial hand: moves its own UI rectangle along a looping spline
// through the path markers until the level starts.
#include <vector>

#include "engine/runtime/behaviour.h"

namespace rb {

class Registry;
class RectTransform;

class TutorialHand : public Component {
public:
    std::vector<Ref<RectTransform>> pathMarkers;  // path markers
    std::vector<vec3> pathPositions;              // their world positions, filled when the hand begins

    void start() override;

    static void registerType(Registry& r);

private:
    void followPath();
};

}  // namespace rb
