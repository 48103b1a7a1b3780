#pragma once
// A sliding double door that opens for a player holding the level key: the
// left leaf slides toward +x (or +z), the right leaf the other way.
#include "engine/runtime/behaviour.h"

namespace rb {

class Registry;

class SlidingDoor : public Component {
public:
    bool slideAlongX = false;   // slide along x (wins over z)
    bool slideAlongZ = false;   // slide along z
    float slideDistance = 0.f;  // how far each leaf slides
    float slideTime = 0.f;      // seconds the slide takes
    Ref<SceneObject> leftLeaf;
    Ref<SceneObject> rightLeaf;

    void onTriggerEnter(Collider& other) override;

    static void registerType(Registry& r);

private:
    void slide(int axis);
};

}  // namespace rb
