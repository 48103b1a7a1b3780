#pragma once
// A marker without behaviour: its destruction hook does nothing.
#include "engine/core/core.h"

namespace rb {

class PlaceholderDestroyHook : public Component {
public:
    void onDestroy() override {}
};

}  // namespace rb
