#pragma once
// Plays an AnimatorController on its object. Triggers set during the frame
// are taken by the animation system after the update hooks (in scaled time),
// and the controller's events call operations by name on the first component
// of this object that has them.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/core/component.h"

namespace rb {

class Registry;

class Animator : public Component {
public:
    std::shared_ptr<AnimatorController> controller;  // scene field "controller": {"asset": "..."}
    float speed = 1.f;

    // Asks for the state the trigger leads to; traced as "anim". An unknown
    // trigger is logged and ignored.
    void setTrigger(std::string_view trigger);
    void resetTrigger(std::string_view trigger);

    const std::string& currentState() const;
    float stateTime() const { return m_time; }
    float normalizedTime() const;  // stateTime / duration: 0..1 within the current play
    const AnimState* state() const;
    // The state being faded out and its weight (0 once the blend is over), for the renderer.
    const AnimState* previousState() const;
    float previousStateTime() const { return m_prevTime; }
    float blendWeight() const;
    // Pending triggers, oldest first.
    const std::vector<std::string>& pendingTriggers() const { return m_pending; }

    // One step of `dt` scaled seconds; run by the animation system.
    void tick(float dt);
    // Jumps to a state at once (no events are skipped: events at time 0 fire).
    void play(std::string_view state);

    void awake() override;

    static void registerType(Registry& r);

private:
    void sync();  // takes up a changed controller
    void enter(int state, float blend);
    void fireEvents(float from, float to, bool includeFrom);
    void callOperation(const std::string& op);
    bool held() const;

    std::shared_ptr<AnimatorController> m_ctrl;  // the controller the state refers to
    int m_state = -1;
    float m_time = 0.f;
    int m_prev = -1;
    float m_prevTime = 0.f;
    float m_blend = 0.f, m_blendElapsed = 0.f;
    bool m_entered = false;  // time-0 events of the current state still due
    std::vector<std::string> m_pending;
};

}  // namespace rb
