#pragma once
// What the pistol and rifle pickups share: a character walking into a gun.
namespace rb {

class Component;
class Collider;

// `rifle` selects the rifle pickup's event, bullet rule and arming call.
void takeGun(Component& pickup, Collider& other, bool rifle);

}  // namespace rb
