#pragma once
// The one rule every character's animation follows: a controller keeps the
// state it last asked for and sets the matching trigger only when the state
// changes, so a request repeated every frame plays its animation once.
#include <cstddef>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/ref.h"

namespace rb {

// A controller's animation states and the triggers that ask for them.
template <class State>
struct StateTrigger {
    State state;
    const char* trigger;
};

// The state `trigger` asks for (the first one listed with it), as the weapon
// table names states by their triggers; false for a trigger of no state.
template <class State, size_t N>
bool stateOfTrigger(const StateTrigger<State> (&states)[N], const std::string& trigger, State& out) {
    for (const StateTrigger<State>& st : states)
        if (trigger == st.trigger) {
            out = st.state;
            return true;
        }
    return false;
}

template <class State>
void requestAnimationState(State& current, State wanted, const Ref<Animator>& animator, const char* trigger) {
    if (current == wanted) return;
    animator->setTrigger(trigger);
    current = wanted;
}

}  // namespace rb
