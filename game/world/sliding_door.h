#pragma once
// A sliding double door that opens for a player holding the level key: the
// left leaf slides toward +x (or +z), the right leaf the other way.
#include "engine/runtime/behaviour.h"

namespace rb {

class SlidingDoor : public Component {
public:
    bool x = false;        // slide along x (wins over z)
    bool z = false;        // slide along z
    float movement = 0.f;  // how far each leaf slides
    float Time = 0.f;      // seconds the slide takes
    Ref<SceneObject> leftdoor;
    Ref<SceneObject> rightdoor;

    void onTriggerEnter(Collider& other) override;

private:
    void slide(int axis);
};

}  // namespace rb
