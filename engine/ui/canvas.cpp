/*
 * Derives the pixels-per-unit scale of a canvas from the screen size and registers its fields by
 * name.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/math.h"
#include "engine/scene/type_builder.h"

namespace rb {

float Canvas::scaleFactor(vec2 screen) const {
    // Sizes of zero or below must stop here, since the ratios and logarithms below need positive
    // values.
    if (scaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0 || referenceResolution.y <= 0 ||
        screen.x <= 0 || screen.y <= 0)
        return 1.f;
    // Blend in log space, so a screen twice as wide and half as tall stays at 1.
    float w = std::log2(screen.x / referenceResolution.x);
    float h = std::log2(screen.y / referenceResolution.y);
    float m = clamp01(matchWidthOrHeight);
    // Reference 1080x1920 on a 2160x1920 screen: w = 1, h = 0, so m = 0.5 gives 2^0.5, about 1.41.
    return std::exp2(w + (h - w) * m);
}

void Canvas::registerType(Registry& r) {
    TypeBuilder<Canvas>(r, "Canvas")
        .enumField("scaleMode", &Canvas::scaleMode, {"constantPixelSize", "scaleWithScreenSize"})
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace rb
