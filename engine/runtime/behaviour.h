#pragma once
// What every behaviour works with: its component base, its object and
// transform, the scene it is in, references and the vector types. The rest
// of the engine comes in where a behaviour uses it, from its own header:
// the running Engine (engine/runtime/engine.h) and, through it, tweens
// (engine/tween/tween.h), content (engine/scene/content.h), scene switching
// (engine/runtime/scene_manager.h) and the platform services
// (engine/core/services.h); events (engine/core/event.h) and routines
// (engine/core/routine.h) likewise.
#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
