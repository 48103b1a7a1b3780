#pragma once
// What the chair, lamp and plant pot share: the touch, the pulses that show
// the take, and the event that tells the enemies a weapon is gone.
namespace rb {

class Component;
class Collider;
class SceneObject;
class PlayerController;
class EnemyBody;

namespace furniture {

// A character's collider entering the piece hands it to the piece's pickup.
void touch(Component& piece, Collider& other);
// Shows a character's melee range image with a swell that springs back.
void showRangeImage(Component& piece, SceneObject& image);
SceneObject& rangeImageOf(PlayerController& p);
SceneObject& rangeImageOf(EnemyBody& e);
// Shows the copy in the hand with a short pulse.
void showInHand(Component& piece, SceneObject& inHand);
void raiseWeaponPicked();

// Seconds from a take until the piece stands at its place again.
inline constexpr float kPutBackDelay = 8.f;

}  // namespace furniture
}  // namespace rb
