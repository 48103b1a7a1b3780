/*
 * Advances the game frame by frame and holds what outlives a scene: clocks, tweens, content,
 * preferences. frame() sets the clock, then runs physics, updates, scheduled work and late updates
 * against it; endOfFrame() destroys objects and lets the SceneManager switch scenes. The switch
 * comes back through replaceScene(), which parks the old scene in m_retired until the frame's end.
 */
#include "engine/runtime/engine.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/core/services.h"
#include "engine/platform/preferences.h"
#include "engine/runtime/scene_manager.h"
#include "engine/scene/content.h"
#include "engine/tween/tween.h"

namespace rb {

Engine::Engine()
    : m_tweens(std::make_unique<TweenSystem>()),
      m_content(std::make_unique<Content>(*m_registry)),
      m_scenes(std::make_unique<SceneManager>(*this)),
      m_prefs(std::make_unique<Preferences>()) {
    m_prefs->setLog([this](const std::string& s) { log(s); });
    m_prefs->setWriteHook([this](const std::string& k, int v) { m_trace.prefs(k, v); });
}

Engine::~Engine() {
    makeCurrent();  // scene teardown may still reach the engine
    if (m_scene) {
        runSystems(Phase::SceneUnloading);
        m_scene->destroyAll();
        m_scene.reset();
    }
    m_scheduler.clear();
    m_tweens->clear();
    m_retired.clear();
    // Services go last, since the scene teardown above may still use them.
    m_services.reset();
}

// Every context is an Engine: the runtime is the one implementation.
Engine& Engine::current() { return static_cast<Engine&>(EngineContext::current()); }
Engine* Engine::currentOrNull() { return static_cast<Engine*>(EngineContext::currentOrNull()); }

Engine& Component::engine() const { return static_cast<Engine&>(context()); }

SceneObject* Engine::instantiate(Scene& scene, const Template& tmpl, vec3 position, quat rotation) {
    return m_content->instantiate(scene, tmpl, position, rotation);
}

void Engine::traceClock() { m_trace.setClock(m_time.unscaledTime, m_time.frame); }

void Engine::setTimeScale(float scale) {
    if (scale < 0.f) scale = 0.f;
    if (scale == m_time.timeScale) return;
    m_time.timeScale = scale;
    m_trace.timescale(m_time.timeScale, m_time.fixedDeltaTime);
}

void Engine::setFixedDeltaTime(float step) {
    // A step of zero would make physicsSteps() skip physics altogether.
    if (step < 1e-4f) step = 1e-4f;
    if (step == m_time.fixedDeltaTime) return;
    m_time.fixedDeltaTime = step;
    m_trace.timescale(m_time.timeScale, m_time.fixedDeltaTime);
}

void Engine::hitStop(float realSeconds) {
    // With 0.2 s left, a call for 0.1 changes nothing and one for 0.3 sets 0.3, not 0.5. The
    // negated test also turns NaN away.
    if (!(realSeconds > m_time.hitStopLeft)) return;
    m_time.hitStopLeft = realSeconds;
    m_trace.feel("hitstop", realSeconds);
}

void Engine::frame(float unscaledDelta) {
    makeCurrent();
    if (unscaledDelta < 0.f) unscaledDelta = 0.f;
    ++m_time.frame;
    m_time.unscaledDeltaTime = unscaledDelta;
    m_time.unscaledTime += unscaledDelta;
    // A frame inside a hit-stop runs no game time.
    const float scale = m_time.hitStopLeft > 0.f ? 0.f : m_time.timeScale;
    // The scale is chosen before this countdown, so whole frames freeze: a stop of 0.02 s at 0.016
    // s a frame holds two.
    m_time.hitStopLeft = std::max(0.f, m_time.hitStopLeft - unscaledDelta);
    m_time.deltaTime = unscaledDelta * scale;
    m_time.time += m_time.deltaTime;
    traceClock();
    if (m_scene) {
        physicsSteps();
        // physicsSteps() leaves the fixed step in deltaTime; update hooks need the frame's own.
        m_time.deltaTime = unscaledDelta * scale;
        m_scene->runUpdate();
        runSystems(Phase::AfterUpdate);
        m_scheduler.tick(m_time);
        m_tweens->tick(m_time.deltaTime, m_time.unscaledDeltaTime);
        m_scene->runLateUpdate();
        runSystems(Phase::AfterLateUpdate);
    }
    endOfFrame();
}

void Engine::physicsSteps() {
    m_accumulator += m_time.deltaTime;
    int steps = 0;
    // The small tolerance keeps rounding from delaying a step that is due. With a step of 0.02, a
    // frame of 0.05 runs two and carries 0.01 over.
    while (m_time.fixedDeltaTime > 0.f && m_accumulator + 1e-7 >= m_time.fixedDeltaTime) {
        if (steps >= m_time.maxStepsPerFrame) {
            m_accumulator = 0;  // drop the backlog rather than spiral
            break;
        }
        float step = m_time.fixedDeltaTime;
        m_time.inFixedStep = true;
        m_time.deltaTime = step;
        m_scene->runFixedUpdate();
        runSystems(Phase::PhysicsStep);
        m_time.fixedTime += step;
        m_accumulator -= step;
        m_time.inFixedStep = false;
        ++steps;
        if (!m_scene) break;
    }
}

void Engine::endOfFrame() {
    if (m_scene) {
        m_scene->tickDelayedDestroys(m_time.time);
        m_scene->flushDestroyed();
    }
    m_scenes->endOfFrame();
    // Comes after the switch, so a scene replaced in this frame is freed in this frame.
    m_retired.clear();
}

void Engine::replaceScene(std::unique_ptr<Scene> next) {
    if (m_scene) {
        runSystems(Phase::SceneUnloading);
        m_scene->destroyAll();
        // Parked rather than freed, because the call may come from a hook of this very scene.
        m_retired.push_back(std::move(m_scene));
    }
    // Nothing scheduled in one scene acts in the next.
    m_scheduler.clear();
    m_tweens->clear();
    m_accumulator = 0;
    m_scene = std::move(next);
    if (!m_scene) return;
    m_time.sceneUnscaledStart = m_time.unscaledTime;
    m_trace.scene(m_scene->name(), m_scene->buildIndex());
    m_scene->setLive();
    runSystems(Phase::SceneLoaded);
    // Walks a copy, since hooks run by activation may change the list of roots.
    for (auto* root : std::vector<SceneObject*>(m_scene->roots())) m_scene->activateTree(*root);
}

}  // namespace rb
