#pragma once
// The hit volume of a carried bat: one point to the opponent it touches.
#include <cstdint>

#include "engine/runtime/behaviour.h"

namespace rb {

class Registry;

class BatHitVolume : public Component {
public:
    enum class Opponent : int32_t { Player = 0, Enemy = 1 };

    Opponent opponent = Opponent::Player;

    void onTriggerEnter(Collider& other) override;

    static void registerType(Registry& r);
};

}  // namespace rb
