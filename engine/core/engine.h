#pragma once
// The engine: owns the services and runs the frame loop.
//
// One frame, in order:
//   1. physics steps at the physics rate from an accumulator of scaled time,
//      each: fixedUpdate hooks, the simulation, then trigger and collision
//      callbacks (systems in the PhysicsStep phase);
//   2. update hooks;
//   3. systems of the AfterUpdate phase (navigation agents, animation);
//   4. delayed calls and waiting routines, then tweens;
//   5. lateUpdate hooks;
//   6. systems of the AfterLateUpdate phase (camera, drawing);
//   7. destruction of the objects whose end has come, then any scene switch.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/scheduler.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/tween/tween.h"

namespace rb {

class Scene;
class Registry;
class Content;
class SceneManager;
class Preferences;
class Services;

enum class Phase { SceneLoaded, PhysicsStep, AfterUpdate, AfterLateUpdate, SceneUnloading };

// An engine service that takes part in the frame loop (physics, navigation,
// animation, audio, drawing). Systems run in registration order within a phase.
class System {
public:
    virtual ~System() = default;
    virtual void run(Phase phase, Scene* scene) = 0;
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of the running game (the last one created and still alive).
    static Engine& current();
    static Engine* currentOrNull();

    // One frame of `unscaledDelta` real seconds.
    void frame(float unscaledDelta);

    Time& time() { return m_time; }
    const Time& time() const { return m_time; }
    void setTimeScale(float scale);
    void setFixedDeltaTime(float step);

    Scheduler& scheduler() { return m_scheduler; }
    TweenSystem& tweens() { return m_tweens; }
    Trace& trace() { return m_trace; }
    Random& random() { return m_random; }
    Registry& registry() { return *m_registry; }
    Content& content() { return *m_content; }
    SceneManager& scenes() { return *m_scenes; }
    Preferences& prefs() { return *m_prefs; }
    Services& services() { return *m_services; }
    Scene* activeScene() const { return m_scene.get(); }

    void addSystem(System* system) { m_systems.push_back(system); }
    void removeSystem(System* system);
    void runSystems(Phase phase);

    // Diagnostic log: a trace record, and a line on standard error unless quiet.
    void log(std::string_view line);
    void setQuiet(bool quiet) { m_quiet = quiet; }
    // Logs a null-reference error for `what` (component, object and field).
    void logMissing(std::string_view component, std::string_view object, std::string_view field, std::string_view hook);

    // Scene switching (driven by SceneManager) ----------------------------------
    void replaceScene(std::unique_ptr<Scene> next);
    bool quitRequested() const { return m_quit; }
    void requestQuit() { m_quit = true; }

private:
    void physicsSteps();
    void endOfFrame();
    void traceClock();

    Time m_time;
    Scheduler m_scheduler;
    TweenSystem m_tweens;
    Trace m_trace;
    Random m_random;
    std::unique_ptr<Registry> m_registry;
    std::unique_ptr<Content> m_content;
    std::unique_ptr<SceneManager> m_scenes;
    std::unique_ptr<Preferences> m_prefs;
    std::unique_ptr<Services> m_services;
    std::unique_ptr<Scene> m_scene;
    std::vector<std::unique_ptr<Scene>> m_retired;
    std::vector<System*> m_systems;
    double m_accumulator = 0;
    bool m_quiet = false;
    bool m_quit = false;
    Engine* m_previous = nullptr;
};

}  // namespace rb
