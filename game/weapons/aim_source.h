#pragma once
// The point a character's aim constraints look at: it follows the target of
// the character's shooter, at its own height over the character, and rests
// where the scene put it (straight ahead) while there is no target. Sits on a
// child of the character.
#include "engine/runtime/behaviour.h"

namespace rb {

class Registry;
class Shooter;

class AimSource : public Component {
public:
    Ref<Shooter> shooter;  // the holder's shooter, whose target is followed

    void start() override;
    void update() override;

    // The shooter's current target: the enemy in the player's ring, or the
    // player while an enemy may shoot; nullptr without one.
    Transform* target() const;

    static void registerType(Registry& r);

private:
    vec3 m_restLocal{0.f};
};

}  // namespace rb
