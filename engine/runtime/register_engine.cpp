/*
 * Runs the registration of the engine's modules on one Engine, physics and navigation first.
 * Animation and audio are also handed the engine's Content, which the Engine constructor has
 * already made, so this can be called as soon as the engine is constructed.
 */
#include "engine/runtime/register_engine.h"

#include "engine/animation/register_animation.h"
#include "engine/audio/register_audio.h"
#include "engine/camera/register_camera.h"
#include "engine/debug/register_debug.h"
#include "engine/input/register_input.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/physics_world.h"
#include "engine/render/register_render.h"
#include "engine/runtime/engine.h"
#include "engine/scene/content.h"
#include "engine/ui/register_ui.h"

namespace rb {

void registerEngineTypes(Engine& engine) {
    registerPhysics(engine);
    registerNavigation(engine);
    // Any order: each module's systems state their own place in the frame.
    registerUi(engine);
    registerInput(engine);
    registerAnimation(engine, engine.content());
    registerAudio(engine, engine.content());
    registerRender(engine);
    registerCamera(engine);
    registerDebugOverlay();
}

}  // namespace rb
