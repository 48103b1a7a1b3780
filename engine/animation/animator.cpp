#include "engine/animation/animator.h"

#include <algorithm>

#include "engine/core/engine_context.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/scene/type_builder.h"

namespace rb {

namespace {
const std::string kNoState;
constexpr float kReturnBlend = 0.1f;  // fade when a one-shot hands over to its next state
}  // namespace

const std::string& Animator::currentState() const {
    const AnimState* s = state();
    return s ? s->name : kNoState;
}

const AnimState* Animator::state() const {
    // A controller given after set-up starts in its default state.
    if (controller != m_ctrl) {
        int s = controller ? controller->stateIndex(controller->defaultState) : -1;
        return s >= 0 ? &controller->states[size_t(s)] : nullptr;
    }
    return m_ctrl && m_state >= 0 ? &m_ctrl->states[size_t(m_state)] : nullptr;
}

void Animator::sync() {
    if (controller == m_ctrl) return;
    m_state = m_prev = -1;
    m_ctrl = controller;
    if (m_ctrl) enter(m_ctrl->stateIndex(m_ctrl->defaultState), 0.f);
}

const AnimState* Animator::previousState() const {
    return m_ctrl && m_prev >= 0 && blendWeight() > 0.f ? &m_ctrl->states[size_t(m_prev)] : nullptr;
}

float Animator::blendWeight() const {
    if (m_prev < 0 || m_blend <= 0.f) return 0.f;
    return std::clamp(1.f - m_blendElapsed / m_blend, 0.f, 1.f);
}

float Animator::normalizedTime() const {
    const AnimState* s = state();
    return s ? m_time / s->duration : 0.f;
}

bool Animator::held() const {
    const AnimState* s = state();
    return s && s->hold > 0.f && m_time < s->hold;
}

void Animator::awake() { sync(); }

void Animator::setTrigger(std::string_view trigger) {
    context().trace().anim(object().path(), trigger);
    if (!controller) {
        log("Animator on '" + object().path() + "' has no controller; trigger '" + std::string(trigger) + "' ignored");
        return;
    }
    if (!controller->transition(trigger)) {
        log("Animator on '" + object().path() + "': unknown trigger '" + std::string(trigger) + "' ignored (" +
            controller->path + ")");
        return;
    }
    sync();
    resetTrigger(trigger);
    m_pending.emplace_back(trigger);
}

void Animator::resetTrigger(std::string_view trigger) {
    m_pending.erase(std::remove(m_pending.begin(), m_pending.end(), trigger), m_pending.end());
}

void Animator::play(std::string_view name) {
    sync();
    if (!m_ctrl) return;
    int s = m_ctrl->stateIndex(name);
    if (s < 0) {
        log("Animator on '" + object().path() + "': no state '" + std::string(name) + "' (" + m_ctrl->path + ")");
        return;
    }
    enter(s, 0.f);
}

void Animator::enter(int s, float blend) {
    if (s < 0) return;
    m_prev = m_state;
    m_prevTime = m_time;
    m_blend = m_prev >= 0 ? blend : 0.f;
    m_blendElapsed = 0.f;
    m_state = s;
    m_time = 0.f;
    m_entered = true;
}

void Animator::callOperation(const std::string& op) {
    for (auto& c : object().components()) {
        if (!c->alive() || !c->typeInfo()) continue;
        if (auto* fn = c->typeInfo()->findOperation(op)) {
            Component* target = c.get();
            scene().guarded(*target, op.c_str(), [&] { (*fn)(*target); });
            return;
        }
    }
    log("Animator on '" + object().path() + "': no component has the operation '" + op + "' (event of state '" +
        currentState() + "')");
}

// Fires the events of the current state whose time lies in (from, to], or
// [from, to] when `includeFrom`. Stops early if an event changed the state
// or ended this component.
void Animator::fireEvents(float from, float to, bool includeFrom) {
    const int s = m_state;
    const float t0 = m_time;
    LifeToken life = lifeToken();
    for (const AnimEvent* e : m_ctrl->eventsOf(s)) {
        bool due = includeFrom ? (e->time >= from && e->time <= to) : (e->time > from && e->time <= to);
        if (!due) continue;
        callOperation(e->operation);
        if (!life->alive || m_state != s || m_time != t0 || !isActiveAndEnabled()) return;
    }
}

void Animator::tick(float dt) {
    sync();
    if (!m_ctrl || m_state < 0) return;

    // Triggers are taken unless the state holds them back (a swing before its impact).
    if (!m_pending.empty() && !held()) {
        const AnimTransition* tr = m_ctrl->transition(m_pending.back());
        m_pending.clear();
        int target = tr ? m_ctrl->stateIndex(tr->state) : -1;
        // A looping state asked for again just goes on; a one-shot replays.
        if (target >= 0 && !(target == m_state && state()->loop)) enter(target, tr->blend);
    }

    float step = std::max(0.f, dt * speed);
    m_blendElapsed += step;
    m_prevTime += step;

    const AnimState* st = state();
    float to = m_time + step * st->speed;
    if (st->loop) {
        bool first = m_entered;
        m_entered = false;
        float from = m_time;
        // Long steps may cross several loops; each loop's events fire once.
        for (int laps = 0; to >= st->duration && laps < 64; ++laps) {
            int s = m_state;
            fireEvents(from, st->duration, first);
            if (!alive() || m_state != s) return;
            to -= st->duration;
            from = 0.f;
            first = true;
            m_time = 0.f;
        }
        if (to >= st->duration) to = 0.f;
        int s = m_state;
        float before = m_time;
        fireEvents(from, to, first);
        if (!alive() || m_state != s || m_time != before) return;
        m_time = to;
        return;
    }

    // One-shot state.
    if (m_time >= st->duration && !m_entered) {
        // Finished earlier and stays on its last frame.
        return;
    }
    bool first = m_entered;
    m_entered = false;
    float clamped = std::min(to, st->duration);
    int s = m_state;
    float before = m_time;
    fireEvents(m_time, clamped, first);
    if (!alive() || m_state != s || m_time != before) return;
    m_time = clamped;
    if (to < st->duration) return;

    // Ended: a trigger that waited out the hold wins over the usual next state.
    if (!m_pending.empty()) {
        const AnimTransition* tr = m_ctrl->transition(m_pending.back());
        m_pending.clear();
        if (tr) {
            enter(m_ctrl->stateIndex(tr->state), tr->blend);
            return;
        }
    }
    if (!st->next.empty()) enter(m_ctrl->stateIndex(st->next), kReturnBlend);
}

namespace {
bool objectHasOperation(const SceneObject& obj, const std::string& op) {
    for (auto& c : obj.components())
        if (c->typeInfo() && c->typeInfo()->findOperation(op)) return true;
    return false;
}

// A character that answers some of its controller's events must answer all:
// a missing one would only show when the animation first plays it, so the file
// is refused instead. An object that answers none is a model on show (the
// screen test) whose attack states never play.
std::string checkEvents(const Animator& a) {
    if (!a.controller) return "";
    bool answersAny = false;
    for (const AnimEvent& e : a.controller->events)
        answersAny = answersAny || objectHasOperation(a.object(), e.operation);
    if (!answersAny) return "";
    for (const AnimEvent& e : a.controller->events)
        if (!objectHasOperation(a.object(), e.operation))
            return "no such operation '" + e.operation + "' for the event of state '" + e.state + "' in " +
                   a.controller->path + ": no component of '" + a.object().name() + "' has it";
    return "";
}
}  // namespace

void Animator::registerType(Registry& r) {
    TypeBuilder<Animator>(r, "Animator")
        .field("controller", &Animator::controller)
        .field("speed", &Animator::speed)
        .check("controller", &checkEvents);
}

}  // namespace rb
