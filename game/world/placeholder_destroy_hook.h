#pragma once
// A marker without behaviour: its destruction hook does nothing.
#include "engine/runtime/behaviour.h"

namespace rb {

class Registry;

class PlaceholderDestroyHook : public Component {
public:
    void onDestroy() override {}

    static void registerType(Registry& r);
};

}  // namespace rb
