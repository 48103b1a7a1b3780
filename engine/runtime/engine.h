#pragma once
// The engine: owns the services and runs the frame loop.
//
// One frame, in order:
//   1. physics steps at the physics rate from an accumulator of scaled time,
//      each: fixedUpdate hooks, the simulation, then trigger and collision
//      callbacks (systems in the PhysicsStep phase);
//   2. update hooks;
//   3. systems of the AfterUpdate phase (navigation agents, UI presses,
//      animation);
//   4. delayed calls and waiting routines, then tweens;
//   5. lateUpdate hooks;
//   6. systems of the AfterLateUpdate phase (the sound device's clock, the
//      camera); the program draws after the frame;
//   7. destruction of the objects whose end has come, then any scene switch.
// Within a phase the systems run by their order (engine/core/system.h).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine_context.h"

namespace rb {

class Content;
class SceneManager;
class Preferences;
class TweenSystem;

class Engine : public EngineContext {
public:
    Engine();
    ~Engine() override;

    // The engine of the running game (the last one created and still alive).
    static Engine& current();
    static Engine* currentOrNull();

    // One frame of `unscaledDelta` real seconds.
    void frame(float unscaledDelta);

    void setTimeScale(float scale);
    void setFixedDeltaTime(float step);
    // Holds the game still for `realSeconds` (a blow that lands): scaled time,
    // physics, delays and tweens of game time stand still, real-time tweens
    // run on. A stop under way is lengthened, never shortened. The time scale
    // itself is untouched, so a slow motion set meanwhile carries on after it.
    void hitStop(float realSeconds);

    TweenSystem& tweens() { return *m_tweens; }
    Content& content() { return *m_content; }
    SceneManager& scenes() { return *m_scenes; }
    Preferences& prefs() { return *m_prefs; }

    SceneObject* instantiate(Scene& scene, const Template& tmpl, vec3 position, quat rotation) override;

    // Scene switching (driven by SceneManager) ----------------------------------
    void replaceScene(std::unique_ptr<Scene> next);
    bool quitRequested() const { return m_quit; }
    void requestQuit() { m_quit = true; }

private:
    void physicsSteps();
    void endOfFrame();
    void traceClock();

    std::unique_ptr<TweenSystem> m_tweens;
    std::unique_ptr<Content> m_content;
    std::unique_ptr<SceneManager> m_scenes;
    std::unique_ptr<Preferences> m_prefs;
    std::vector<std::unique_ptr<Scene>> m_retired;
    double m_accumulator = 0;
    bool m_quit = false;
};

}  // namespace rb
