#pragma once
// The game-wide event hub of a level: ten parameterless events, raised
// synchronously. Every subscriber lives in the same scene and dies with it.
#include "engine/runtime/behaviour.h"

namespace rb {

class Registry;

class EventHub : public Component {
public:
    static Ref<EventHub> _instance;

    Event player_havethe_gun{"player_havethe_gun"};
    Event player_gun_dropped{"player_gun_dropped"};
    Event Gamestart{"Gamestart"};
    Event onGunSpawn{"onGunSpawn"};
    Event Gamefinish{"Gamefinish"};
    Event playerDies{"playerDies"};
    Event player_rifle{"player_rifle"};
    Event player_rifledropped{"player_rifledropped"};
    Event weoponpicked{"weoponpicked"};
    Event weaponDropped{"weaponDropped"};

    void awake() override;

    static void registerType(Registry& r);
};

}  // namespace rb
