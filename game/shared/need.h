#pragma once
// A component that must be there: a missing one ends the calling callback
// with a logged null-reference error instead of crashing.
#include <typeinfo>

#include "engine/core/ref.h"

namespace rb {

template <class T>
T& need(T* p, const char* what) {
    if (!p) throwMissing(typeid(T).name(), what);
    return *p;
}

}  // namespace rb
