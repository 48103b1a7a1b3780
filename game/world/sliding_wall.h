#pragma once
// A wall that slides back and forth along x or z for the whole level: first
// out by legDistance, then swinging across twice that range.
#include "engine/runtime/behaviour.h"

namespace rb {

class Registry;

class SlidingWall : public Component {
public:
    bool moveAlongX = false;  // move along x (wins over z); neither: the wall stands still
    bool moveAlongZ = false;
    float legDistance = 0.f;   // half-range of the swing
    float legTime = 0.f;       // seconds per half-range leg
    bool legsDoubled = false;  // set once the legs have been doubled

    void start() override;

    static void registerType(Registry& r);

private:
    int axis() const { return moveAlongX ? 0 : moveAlongZ ? 2 : -1; }
    void outLeg();
    void backLeg();
};

}  // namespace rb
