#pragma once
// The hit volume of a carried bat: one point to the opponent it touches.
#include <cstdint>

#include "engine/runtime/behaviour.h"

namespace rb {

class BatHitVolume : public Component {
public:
    enum class Opponent : int32_t { player = 0, enemy = 1 };

    Opponent opponent = Opponent::player;

    void onTriggerEnter(Collider& other) override;
};

}  // namespace rb
