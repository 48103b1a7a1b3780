#pragma once
// What the core objects (components, scene objects, scenes, the scheduler,
// events) and the modules below the runtime need of the engine that runs
// them: the clock, the schedule, the trace, random numbers, the type
// registry, the platform services, the active scene, the frame loop's
// systems, the log, and spawning from a template. The runtime's Engine
// (engine/runtime/engine.h) is the implementation: it owns the frame loop
// and adds what only the layers above know (tweens, content, scenes,
// preferences).
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math_fwd.h"
#include "engine/core/random.h"
#include "engine/core/scheduler.h"
#include "engine/core/system.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"

namespace rb {

class Registry;
class Scene;
class SceneObject;
class Services;
struct Template;

class EngineContext {
public:
    virtual ~EngineContext();
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    // The engine of the running game (the last one created and still alive).
    static EngineContext& current();
    static EngineContext* currentOrNull();

    Time& time() { return m_time; }
    const Time& time() const { return m_time; }
    Scheduler& scheduler() { return m_scheduler; }
    Trace& trace() { return m_trace; }
    Random& random() { return m_random; }
    Registry& registry() { return *m_registry; }
    Services& services() { return *m_services; }
    Scene* activeScene() const { return m_scene.get(); }

    // Systems run by their order (System::order); one already at the same
    // order makes this throw std::logic_error.
    void addSystem(System* system);
    void removeSystem(System* system);
    void runSystems(Phase phase);

    // Diagnostic log: a trace record, and a line on standard error unless quiet.
    void log(std::string_view line);
    void setQuiet(bool quiet) { m_quiet = quiet; }
    // The debug channel: the chatter the rules write as they go ("Colliding
    // with " at every sight ray, "findgun called"...). Logged as log() does
    // only while the channel is on (--debug-log); otherwise dropped, so that
    // the console, the trace and whatever counts their lines keep to what
    // matters.
    void debug(std::string_view line);
    void setDebugLog(bool on) { m_debugLog = on; }
    bool debugLog() const { return m_debugLog; }
    // Logs a null-reference error for `what` (component, object and field).
    // `source` (the component or object that met it) tells apart objects of
    // one name. The same error from the same source is written the first time
    // and then at most once a second of the trace's clock, with the number of
    // times it was not written since: "<error> (repeated N times)".
    void logMissing(std::string_view component, std::string_view object, std::string_view field, std::string_view hook,
                    const void* source = nullptr);

    // Builds a template's object tree into `scene` (Component::spawn). Templates
    // are content, which the core does not read: the engine does it.
    virtual SceneObject* instantiate(Scene& scene, const Template& tmpl, vec3 position, quat rotation) = 0;

protected:
    EngineContext();
    // Makes this the current engine (each frame, and while tearing down).
    void makeCurrent();

    Time m_time;
    Scheduler m_scheduler;
    Trace m_trace;
    Random m_random;
    std::unique_ptr<Registry> m_registry;
    std::unique_ptr<Services> m_services;
    std::unique_ptr<Scene> m_scene;
    std::vector<System*> m_systems;
    bool m_quiet = false;
    bool m_debugLog = false;

private:
    struct RepeatedError {
        double lastWritten = 0.0;  // unscaled time of the last line written
        long notWritten = 0;       // times met since then
    };
    EngineContext* m_previous = nullptr;
    std::unordered_map<std::string, RepeatedError> m_repeatedErrors;
};

}  // namespace rb
