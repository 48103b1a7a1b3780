#pragma once
// A sliding double door that opens for a player holding the level key: the
// left leaf slides toward +x (or +z), the right leaf the other way.
//
// The door's own NavMeshObstacle is the passage on the navigation mesh: kept
// in the mesh as a gate, closed while the door is, and opened once the
// leaves have slid away, so a door may be a room's only way in.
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

    void awake() override;
    void onTriggerEnter(Collider& other) override;

    // The leaves have slid open (the passage is open to the enemies too).
    bool isOpen() const { return m_open; }

    static void registerType(Registry& r);

private:
    void slide(int axis);
    void opened();

    bool m_open = false;
};

}  // namespace rb
