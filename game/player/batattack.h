#pragma once
// A trigger volume once meant for bat hits: it recognises enemies entering
// it and does nothing with them. Kept because scenes carry it.
#include "engine/core/core.h"

namespace rb {

class Player;

class batattack : public Component {
public:
    Ref<Player> playerscript;

    void onTriggerEnter(Collider& other) override;
};

}  // namespace rb
