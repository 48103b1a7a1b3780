#pragma once
// The rules of the `EnemyThrower` enemies: one that keeps its distance and
// throws. It starts armed (`startWith`, `ammo` of it: shurikens). Armed, it
// stays between `near` and `far` of the player: it backs away from a player
// who comes closer, closes in on one farther off or out of its sight, and
// otherwise stands, facing him while it sees him; its range ring and the
// weapon table's fire rule do the throwing. Out of ammunition it is unarmed
// and follows the `EnemyV2` rules for that: it runs from an armed player it
// sees and goes where the match controller sends it, and keeps its distance
// again with the gun it fetched.
#include <string>

#include "engine/scene/type_builder.h"
#include "game/enemies/chase_flee_fetch.h"
#include "game/enemies/enemy_policy.h"

namespace rb {

class KeepDistance : public EnemyPolicy {
public:
    float nearDistance = 4.5f;  // closer than this it backs away
    float farDistance = 7.5f;   // farther than this (or unseen) it closes in
    float rethinkSeconds = 0.25f;
    std::string startWith = "shuriken";  // a weapon-table kind; "" starts unarmed
    int ammo = 16;

    void start(EnemyBody& body) override;
    void think(EnemyBody& body) override;

    template <class Kind>
    static void describe(TypeBuilder<Kind>& b) {
        b.record("keep", &Kind::rules, &KeepDistance::describeFields)
            .op("runOpposite", [](Kind& e) { e.rules.m_unarmed.flee(e); });
    }
    static void describeFields(RecordBuilder<KeepDistance>& b);

private:
    void keepDistance(EnemyBody& body);

    ChaseFleeFetch m_unarmed;  // the rules it follows while it has nothing to throw
    double m_nextThought = 0;
};

}  // namespace rb
