#pragma once
// Where things land on the phone's screen, for the framing tests.
#include <glm/glm.hpp>

#include "engine/camera/camera.h"
#include "engine/core/services.h"
#include "engine/runtime/engine.h"

namespace rb::test {

// The top HUD (the counters and the pause button) covers the top 300 of 1920
// canvas units: its lower edge in normalised device coordinates (y up).
constexpr float kHudTopNdc = 1.f - 2.f * 300.f / 1920.f;
// The floating stick's band: the bottom fifth of the screen, where the
// thumb sits; play stays above it.
constexpr float kStickTopNdc = -1.f + 2.f * 0.2f;
// The top of a character's head above his feet.
constexpr float kHeadHeight = 1.8f;

// Normalised device coordinates of a world point in the main camera (y up).
inline vec2 ndcOf(Engine& engine, vec3 p) {
    const Camera* cam = Camera::main();
    vec2 screen = engine.services().input.screenSize;
    glm::vec4 clip = cam->projection(screen.x / screen.y) * cam->view() * glm::vec4(p, 1.f);
    return vec2(clip) / clip.w;
}

}  // namespace rb::test
