#pragma once
// A bat lying in the arena: hidden while taken, never leaves its place.
#include "engine/runtime/behaviour.h"
#include "game/shared/pickup.h"

namespace rb {

class Registry;
class MeshRenderer;
class BoxCollider;

class BatPickup : public Component, public Pickup {
public:
    Ref<MeshRenderer> meshRenderer;  // the visible bat
    Ref<BoxCollider> boxCollider;    // the bat's collider

    void pickUp(Collider& other) override;

    static void registerType(Registry& r);
};

}  // namespace rb
