#pragma once
// Everything a behaviour needs from the engine: the core objects, the
// running Engine with its tweens, content and scenes.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/services.h"
#include "engine/core/transform.h"
#include "engine/runtime/engine.h"
#include "engine/scene/content.h"
#include "engine/tween/tween.h"
