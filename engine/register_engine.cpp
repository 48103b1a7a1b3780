/*
 * Runs the physics registration and then the navigation registration on the engine it is given.
 */
#include "engine/register_engine.h"

#include "engine/core/engine.h"

namespace rb {

void registerPhysics(Engine& engine);
void registerNavigation(Engine& engine);

void registerEngineTypes(Engine& engine) {
    (void)engine;
    registerPhysics(engine);
    registerNavigation(engine);
}

}  // namespace rb
