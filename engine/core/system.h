#pragma once
// An engine service that takes part in the frame loop (physics, navigation,
// UI presses, animation, audio, the camera).
namespace rb {

class Scene;

enum class Phase { SceneLoaded, PhysicsStep, AfterUpdate, AfterLateUpdate, SceneUnloading };

// Systems run in registration order within a phase.
class System {
public:
    virtual ~System() = default;
    virtual void run(Phase phase, Scene* scene) = 0;
};

}  // namespace rb
