/*
 * Points arrows at enemies outside the view. Each late update projects the enemies in list order
 * into canvas space, lets place decide whether and where an arrow is due, and hands out arrows
 * from a fixed pool. Whatever remains of the pool is hidden.
 */
#include "game/presentation/offscreen_markers.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/math.h"
#include "engine/core/services.h"
#include "engine/runtime/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/enemies/enemy_body.h"
#include "game/flow/match_controller.h"

namespace rb {

// Returns false, leaving the outputs unset, for a point in view. On an 800 by 600 canvas with a
// margin of 40, ndc (2, 0) becomes p = (800, 0), and the arrow lands at (360, 0) turned by -90
// degrees, pointing right.
bool OffscreenMarkers::place(vec2 ndc, vec2 canvasSize, vec2& at, float& degrees) const {
    vec2 half = 0.5f * canvasSize;
    vec2 p = ndc * half;  // canvas units from the centre
    vec2 edge{half.x - margin, half.y - margin};
    // Points within the top strip count as out of view, so an enemy there still gets an arrow
    // below it.
    float top = half.y - std::max(margin, topInset);
    bool inView = std::fabs(p.x) <= half.x && p.y >= -half.y && p.y <= top;
    if (inView) return false;
    float len = glm::length(p);
    if (len < 1e-3f) return false;
    vec2 d = p / len;
    // Takes the nearer of the side and the top or bottom edge along d; the huge value drops an
    // axis the direction barely moves along.
    float k = std::min(std::fabs(d.x) > 1e-5f ? edge.x / std::fabs(d.x) : 1e30f,
                       std::fabs(d.y) > 1e-5f ? (d.y > 0 ? top : edge.y) / std::fabs(d.y) : 1e30f);
    at = d * std::min(k, len);
    degrees = std::atan2(-d.x, d.y) * kRad2Deg;  // the arrow image points up
    return true;
}

void OffscreenMarkers::lateUpdate() {
    Camera* cam = Camera::main();
    MatchController* match = MatchController::instance.get();
    const Canvas* canvas = object().getComponentInParent<Canvas>();
    vec2 screen = engine().services().input.screenSize;
    size_t used = 0;
    if (cam && match && canvas && screen.y > 0) {
        glm::mat4 viewProj = cam->projection(screen.x / screen.y) * cam->view();
        vec2 size = canvas->size(screen);
        for (const Ref<Character>& e : match->enemies) {
            if (used >= arrows.size()) break;
            Character* enemy = e.get();
            if (!enemy) continue;
            // Aims one unit above the enemy's position.
            glm::vec4 clip = viewProj * glm::vec4(enemy->transform().position() + vec3(0, 1, 0), 1.f);
            if (std::fabs(clip.w) < 1e-5f) continue;
            // Behind the camera the projection mirrors; flipping keeps the arrow on the right side.
            vec2 ndc = vec2(clip) / std::fabs(clip.w);
            vec2 at;
            float degrees;
            if (!place(ndc, size, at, degrees)) continue;
            RectTransform* arrow = arrows[used++].get();
            if (!arrow) continue;
            arrow->anchoredPosition = at;
            arrow->transform().setLocalRotation(fromEuler(vec3(0, 0, degrees)));
            arrow->object().setActive(true);
        }
    }
    // With no camera, match or canvas, used is still 0 and the whole pool is hidden.
    for (size_t i = used; i < arrows.size(); ++i)
        if (RectTransform* arrow = arrows[i].get()) arrow->object().setActive(false);
}

void OffscreenMarkers::registerType(Registry& r) {
    TypeBuilder<OffscreenMarkers>(r, "OffscreenMarkers")
        .field("arrows", &OffscreenMarkers::arrows)
        .field("margin", &OffscreenMarkers::margin)
        .field("topInset", &OffscreenMarkers::topInset);
}

}  // namespace rb
