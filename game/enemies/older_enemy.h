#pragma once
// What the two older enemy kinds (`E`, which seeks cover, and `Enemy`, which
// shoots and backs off) share as characters of the enemy side. They move and
// arm by their own rules, but in a level they are enemies like the others:
// listed in the match controller's enemies, hit by swings and shots, shooting
// through their range ring and dying into a ragdoll, so a level of them is
// won when they are dead. They hold only the pistol: a pickup of any other
// kind is left for someone who can hold it.
#include "engine/runtime/behaviour.h"
#include "game/shared/character.h"

namespace rb {

class OlderEnemy : public Character {
public:
    Side side() const override { return Side::Enemy; }
    bool canHold(WeaponKind kind) const override;
    // Not before the player's first push, even with him in the ring.
    bool ringAllowsShooting() const override;
    void opponentEnteredRing(SceneObject& opponent, bool handsOverTarget) override;
    void opponentLeftRing(bool) override { shootFlag() = false; }
    void ringHidden(bool) override { shootFlag() = false; }
    Transform* aimedAt() const override;
    // Neither kind has hit reactions: a swing only costs it hit points.
    void stun() override {}
    void takeMeleeHit(WeaponKind by) override;
    void opponentGone(Transform&) override {}

    void onDestroy() override;

protected:
    // The kind's own stored `canshoot`: the ring's permission.
    virtual bool& shootFlag() = 0;
    bool shootFlagValue() const { return const_cast<OlderEnemy*>(this)->shootFlag(); }
    // The player's transform as the kind took it at set-up (nullptr before, or once he is gone).
    virtual Transform* playerAt() const = 0;
    // Puts a pistol with `bullets` more in the hand: the model, the ring, the
    // shooter (and the label where the kind has one).
    void armPistol(SceneObject* model, SceneObject* ring, int bullets);
    void disarmPistol(SceneObject* model, SceneObject* ring);
};

}  // namespace rb
