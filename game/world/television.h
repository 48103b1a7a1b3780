#pragma once
// The level's television: locked until the key is collected, then unlocked
// for good.
#include "engine/runtime/behaviour.h"

namespace rb {

class Television : public Component {
public:
    Ref<SceneObject> unlocked;
    Ref<SceneObject> locked;

    // Shows the unlocked look, then hides the locked one.
    void unlock();
};

}  // namespace rb
