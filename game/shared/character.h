#pragma once
// What the rules of the game ask of any character, the player or an enemy:
// its side, its hand (what it holds, taking and letting go), the ring's
// permission to shoot, being stunned and hit, and the orders an enemy takes.
// Pickups, furniture, health, the range rings, the shooter and the match
// controller work through it, so they treat the player and the enemies
// alike and need not know the folders the characters live in.
#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "game/shared/weapon_kind.h"

namespace rb {

class SceneObject;
class Transform;

enum class Side : int { Player = 0, Enemy = 1 };

class Character : public Component {
public:
    virtual Side side() const = 0;

    // The hand ---------------------------------------------------------------
    // `hasweapon`: whether what is held counts (a kind is meaningful only then).
    virtual bool armed() const = 0;
    virtual void setArmed(bool value) = 0;
    virtual WeaponKind held() const = 0;
    // Puts the kind in the hand (armed or not is set apart).
    virtual void setHeld(WeaponKind kind) = 0;
    // Whether the character has a hand for `kind` at all; a pickup of a kind
    // it cannot hold stays where it is.
    virtual bool canHold(WeaponKind /*kind*/) const { return true; }
    // The model of `kind` in the hand; unset where the character has none, so
    // using it logs the character's field that is missing.
    virtual Ref<SceneObject> handModel(WeaponKind kind) const = 0;
    // The melee range image on the floor, shown while a melee kind is held.
    virtual SceneObject& meleeRangeImage() const = 0;
    // A gun of `kind` a pickup hands over while the hand is empty: the player
    // hears of it through the event hub, an enemy arms itself at once.
    virtual void offerGun(WeaponKind kind) = 0;
    virtual void showBulletCount(int bullets) = 0;
    // The shooter has reached the last bullet it fires.
    virtual void outOfBullets() = 0;

    // Shooting: the range ring's permission and target --------------------------
    virtual bool ringAllowsShooting() const = 0;
    // An opponent walked into (or left) the owner's range ring. A ring that
    // hands over its target (the gun ring) also makes the opponent the one
    // the owner aims at; the others (the shuriken ring) only grant the shot.
    virtual void opponentEnteredRing(SceneObject& opponent, bool handsOverTarget) = 0;
    virtual void opponentLeftRing(bool handsOverTarget) = 0;
    // The ring was hidden: the permission goes, quietly.
    virtual void ringHidden(bool handsOverTarget) = 0;
    // What the gun aims at while the ring allows shooting (nullptr: nothing).
    virtual Transform* aimedAt() const = 0;

    // Being hit ------------------------------------------------------------------
    // A melee swing has started on this character: it stands stunned.
    virtual void stun() = 0;
    // The blow or smash of a swing with `by` lands on this character.
    virtual void takeMeleeHit(WeaponKind by) = 0;
    // The opponent it swung at or aimed at is gone.
    virtual void opponentGone(Transform& opponent) = 0;

    // Orders only enemies follow ----------------------------------------------------
    virtual void sendTo(vec3 /*destination*/) {}
    virtual void setFleeing(bool /*value*/) {}
};

// The character of `side` on `who`, or a logged null reference named after
// that side's stored type ("Player", "EnemyV2") when there is none.
Character& requireCharacter(const SceneObject& who, Side side);
// The same without the error: nullptr when `who` has no character of `side`.
Character* characterOf(const SceneObject& who, Side side);
// The scene's player character (nullptr when the scene has none).
Character* findPlayer(const Component& from);

// For reference fields that take only one side's characters (TypeBuilder::fieldOf).
inline bool isPlayer(const Character& c) { return c.side() == Side::Player; }
inline bool isEnemy(const Character& c) { return c.side() == Side::Enemy; }

}  // namespace rb
