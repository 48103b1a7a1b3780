#include "engine/runtime/register_engine.h"

#include "engine/animation/register_animation.h"
#include "engine/audio/register_audio.h"
#include "engine/camera/register_camera.h"
#include "engine/core/engine.h"
#include "engine/debug/register_debug.h"
#include "engine/input/register_input.h"
#include "engine/render/register_render.h"
#include "engine/ui/register_ui.h"

namespace rb {

void registerPhysics(Engine& engine);
void registerNavigation(Engine& engine);

void registerEngineTypes(Engine& engine) {
    registerPhysics(engine);
    registerNavigation(engine);
    // Order matters for the systems of one phase: UI presses run before the
    // animators (AfterUpdate), the camera before the drawing (AfterLateUpdate).
    registerUi(engine);
    registerInput(engine);
    registerAnimation(engine);
    registerAudio(engine);
    registerRender(engine);
    registerCamera(engine);
    registerDebugOverlay();
}

}  // namespace rb
