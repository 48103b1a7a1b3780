#pragma once
// A pistol lying at a spawn spot.
#include "engine/runtime/behaviour.h"
#include "game/shared/pickup.h"

namespace rb {

class PistolPickup : public Component, public Pickup {
public:
    void pickup(Collider& other) override;
};

}  // namespace rb
