#pragma once
// Everything a character takes by walking into it: weapon pickups and
// furniture. `other` is the collider of the character that touched it.
namespace rb {

class Collider;

class Pickup {
public:
    virtual ~Pickup() = default;
    virtual void pickUp(Collider& other) = 0;
};

}  // namespace rb
