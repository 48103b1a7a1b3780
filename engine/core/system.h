#pragma once
// An engine service that takes part in the frame loop (physics, navigation,
// UI presses, animation, audio, the camera).
namespace rb {

class Scene;

enum class Phase { SceneLoaded, PhysicsStep, AfterUpdate, AfterLateUpdate, SceneUnloading };

// Within a phase the systems run by their order, lowest first. Each system
// states its order where it is defined (the engine's own are listed in
// docs/engine.md), so a frame is the same whichever order the modules were
// installed in. Two systems may not share an order: EngineContext::addSystem
// refuses the second.
class System {
public:
    explicit System(int order) : m_order(order) {}
    virtual ~System() = default;
    int order() const { return m_order; }
    virtual void run(Phase phase, Scene* scene) = 0;

private:
    int m_order;
};

}  // namespace rb
