#pragma once
// A wall that slides back and forth along x or z for the whole level: first
// out by Movement_value, then swinging across twice that range.
#include "engine/runtime/behaviour.h"

namespace rb {

class SlidingWall : public Component {
public:
    bool x = false;  // move along x (wins over z); neither: the wall stands still
    bool z = false;
    float Movement_value = 0.f;  // half-range of the swing
    float movement_Time = 0.f;   // seconds per half-range leg
    bool changed = false;        // set once the legs have been doubled

    void start() override;

private:
    int axis() const { return x ? 0 : z ? 2 : -1; }
    void outLeg();
    void backLeg();
};

}  // namespace rb
