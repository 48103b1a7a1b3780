#include "engine/ui/ui_layout.h"

#include "engine/ui/button.h"

#include "engine/core/scene.h"

#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace rb {

namespace {

glm::mat3 translate2(vec2 t) {
    glm::mat3 m(1.f);
    m[2] = glm::vec3(t, 1.f);
    return m;
}

// Local 2D transform of an element about its pivot: z rotation and x, y scale.
glm::mat3 rotateScale2(const Transform& t) {
    vec3 e = t.localEulerAngles();
    float a = e.z * kDeg2Rad;
    vec3 s = t.localScale();
    glm::mat3 m(1.f);
    m[0] = glm::vec3(std::cos(a) * s.x, std::sin(a) * s.x, 0);
    m[1] = glm::vec3(-std::sin(a) * s.y, std::cos(a) * s.y, 0);
    return m;
}

// Fills `out` for `obj` (rectangle relative to its pivot); recursion climbs to the canvas.
bool layout(const SceneObject& obj, vec2 screen, UiRect& out) {
    if (Canvas* c = obj.getComponent<Canvas>()) {
        // A canvas inside another canvas starts a fresh root: nesting is not used.
        vec2 size = c->size(screen);
        out.canvas = c;
        out.toCanvas = translate2(size * 0.5f);
        out.min = -size * 0.5f;
        out.max = size * 0.5f;
        return true;
    }
    SceneObject* parent = obj.parent();
    if (!parent) return false;
    UiRect p;
    if (!layout(*parent, screen, p)) return false;
    RectTransform* rt = obj.getComponent<RectTransform>();
    if (!rt) {
        // A plain object in a UI tree passes its parent's rectangle on, moved by its transform.
        out = p;
        out.toCanvas = p.toCanvas * translate2(vec2(obj.transform().localPosition())) * rotateScale2(obj.transform());
        return true;
    }
    vec2 parentSize = p.max - p.min;
    vec2 boxMin = p.min + parentSize * rt->anchorMin;
    vec2 boxMax = p.min + parentSize * rt->anchorMax;
    vec2 size = rt->sizeIn(parentSize);
    vec2 ref = boxMin + (boxMax - boxMin) * rt->pivot;
    vec2 pivotAt = ref + rt->anchoredPosition + vec2(obj.transform().localPosition());
    out.canvas = p.canvas;
    out.toCanvas = p.toCanvas * translate2(pivotAt) * rotateScale2(obj.transform());
    out.min = -size * rt->pivot;
    out.max = size * (vec2(1.f) - rt->pivot);
    return true;
}

}  // namespace

bool uiRectOf(const SceneObject& obj, vec2 screen, UiRect& out) {
    if (!layout(obj, screen, out)) return false;
    out.alpha = CanvasGroup::effectiveAlpha(obj);
    return true;
}

vec2 screenToCanvas(const Canvas& canvas, vec2 pixel, vec2 screen) {
    float k = canvas.scaleFactor(screen);
    return vec2(pixel.x, screen.y - pixel.y) / k;
}

bool uiContains(const UiRect& r, vec2 canvasPoint) {
    glm::mat3 inv = glm::inverse(r.toCanvas);
    glm::vec3 local = inv * glm::vec3(canvasPoint, 1.f);
    return local.x >= r.min.x && local.x <= r.max.x && local.y >= r.min.y && local.y <= r.max.y;
}

Button* buttonAt(Scene& scene, vec2 pixel, vec2 screen) {
    Button* best = nullptr;
    int bestOrder = 0;
    for (Button* b : scene.findObjectsOfType<Button>()) {
        if (!b->usable()) continue;
        UiRect r;
        if (!uiRectOf(b->object(), screen, r) || !r.canvas) continue;
        if (!uiContains(r, screenToCanvas(*r.canvas, pixel, screen))) continue;
        if (!best || r.canvas->sortingOrder >= bestOrder) {
            best = b;
            bestOrder = r.canvas->sortingOrder;
        }
    }
    return best;
}

}  // namespace rb
