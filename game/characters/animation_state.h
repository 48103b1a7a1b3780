#pragma once
// The one rule every character's animation follows: a controller keeps the
// state it last asked for and sets the matching trigger only when the state
// changes, so a request repeated every frame plays its animation once.
#include "engine/animation/animator.h"
#include "engine/core/ref.h"

namespace rb {

template <class State>
void requestAnimationState(State& current, State wanted, const Ref<Animator>& animator, const char* trigger) {
    if (current == wanted) return;
    animator->setTrigger(trigger);
    current = wanted;
}

}  // namespace rb
