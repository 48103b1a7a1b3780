/*
 * Registers the Joystick type once per registry: a repeated call finds the name and returns.
 */
#include "engine/input/register_input.h"

#include "engine/core/engine_context.h"
#include "engine/core/registry.h"
#include "engine/input/joystick.h"

namespace rb {

void registerInput(EngineContext& engine) {
    Registry& r = engine.registry();
    if (r.find("Joystick")) return;
    Joystick::registerType(r);
}

}  // namespace rb
