#pragma once
// The static `_instance` slot of a singleton component, named so that a
// missing one shows up in the log as e.g. "SoundManager._instance".
#include "engine/core/ref.h"

namespace rb {

template <class T>
Ref<T> instanceSlot(const char* name) {
    Ref<T> slot;
    slot.setFieldName(name);
    return slot;
}

}  // namespace rb
