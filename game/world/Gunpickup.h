#pragma once
// A pistol lying at a spawn spot.
#include "engine/core/core.h"
#include "game/shared/Ipickup.h"

namespace rb {

class Gunpickup : public Component, public Ipickup {
public:
    void pickup(Collider& other) override;
};

}  // namespace rb
