#pragma once
// The moments of a fight a player should feel: the rules say when, the hit
// feedback (presentation) says how (a hit-stop, a camera kick, a pop, a
// flash). Optional: a level without one plays the same, only flatter.
// Reached through this slot, named as the component's own.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/shared/instance.h"

namespace rb {

class FeedbackCues : public Component {
public:
    static inline Ref<FeedbackCues> instance = instanceSlot<FeedbackCues>("HitFeedback._instance");

    // The player's swing landed on an enemy; `along` is the blow's way on the floor.
    virtual void meleeLanded(vec3 along) = 0;
    // An enemy died where it stood.
    virtual void enemyKilled(vec3 at) = 0;
    // The player lost hit points and lives on.
    virtual void playerHit() = 0;
};

}  // namespace rb
