#include "engine/register_engine.h"

#include "engine/core/engine.h"

namespace rb {

void registerEngineTypes(Engine& engine) {
    (void)engine;
}

}  // namespace rb
