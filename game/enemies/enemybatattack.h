#pragma once
// The trigger volume around an enemy's bat: records whether the player is
// inside it.
#include "engine/core/core.h"

namespace rb {

class EnemyV2;

class enemybatattack : public Component {
public:
    Ref<EnemyV2> enemy;
    bool inrange = false;
};

}  // namespace rb
