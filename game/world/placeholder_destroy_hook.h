#pragma once
// A marker without behaviour: its destruction hook does nothing.
#include "engine/runtime/behaviour.h"

namespace rb {

class PlaceholderDestroyHook : public Component {
public:
    void onDestroy() override {}
};

}  // namespace rb
