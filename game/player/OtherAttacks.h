#pragma once
// The player's melee attack component. Only the range flag the controller
// reads lives here for now; the swings themselves come with the melee work.
#include "engine/core/core.h"

namespace rb {

class Registry;

class OtherAttacks : public Component {
public:
    bool inrange = false;

    static void registerType(Registry& r);
};

}  // namespace rb
