#pragma once
// The level's television: locked until the key is collected, then unlocked
// for good.
#include "engine/runtime/behaviour.h"

namespace rb {

class Registry;

class Television : public Component {
public:
    Ref<SceneObject> unlockedScreen;
    Ref<SceneObject> lockedScreen;

    // Shows the unlocked look, then hides the locked one.
    void unlock();

    static void registerType(Registry& r);
};

}  // namespace rb
