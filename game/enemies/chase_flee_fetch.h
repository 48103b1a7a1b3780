#pragma once
// The rules of the `EnemyV2` enemies. Unarmed, an enemy flees from an armed
// player it sees (every 0.3-0.8 s it heads away from him) and goes where the
// match controller sends it, to a free gun or piece of furniture. Armed, it
// faces the player while it sees him, closing in while he is out of its
// reach, and otherwise heads for where he stood, picking a new goal 3-7 s
// after reaching one; a gun fired empty is dropped at once. Before the
// player's first push it stands idle.
#include "engine/scene/type_builder.h"
#include "game/enemies/enemy_policy.h"

namespace rb {

class ChaseFleeFetch : public EnemyPolicy {
public:
    void start(EnemyBody& body) override;
    void think(EnemyBody& body) override;

    // Operations the rules schedule by name on the body.
    void retarget(EnemyBody& body);  // "wait"
    void flee(EnemyBody& body);      // "runOpposite"

    template <class Kind>
    static void describe(TypeBuilder<Kind>& b) {
        b.op("wait", [](Kind& e) { e.rules.retarget(e); }).op("runOpposite", [](Kind& e) { e.rules.flee(e); });
    }

private:
    void trackPlayer(EnemyBody& body);
};

}  // namespace rb
