#pragma once
// A pistol lying at a spawn spot.
#include "engine/runtime/behaviour.h"
#include "game/shared/pickup.h"

namespace rb {

class Registry;

class PistolPickup : public Component, public Pickup {
public:
    void pickUp(Collider& other) override;

    static void registerType(Registry& r);
};

}  // namespace rb
