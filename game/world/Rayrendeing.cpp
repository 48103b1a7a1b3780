/*
 * Draws a red ray each update from originpoint along its forward axis, but only in builds where
 * the debug drawing header is found.
 */
#include "game/world/Rayrendeing.h"

#if __has_include("engine/render/debug_draw.h")
#include "engine/render/debug_draw.h"
#define RB_HAVE_DEBUG_DRAW 1
#endif

namespace rb {

void Rayrendeing::update() {
    const vec3 origin = originpoint->position();
    const vec3 along = originpoint->forward() * 20.f;
#ifdef RB_HAVE_DEBUG_DRAW
    debugRay(origin, along, Color(1.f, 0.f, 0.f, 1.f), 0.01f);
#else
    (void)origin;
    (void)along;
#endif
}

}  // namespace rb
