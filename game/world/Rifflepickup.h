#pragma once
// A rifle lying at a spawn spot.
#include "engine/core/core.h"
#include "game/shared/Ipickup.h"

namespace rb {

class Rifflepickup : public Component, public Ipickup {
public:
    void pickup(Collider& other) override;
};

}  // namespace rb
