#pragma once
// Root of a screen-space UI tree. Children lay themselves out in canvas
// units: the reference resolution scaled to the screen, matching its width,
// its height or a blend of both (portrait phones by default).
#include "engine/core/component.h"
#include "engine/core/math_types.h"

namespace rb {

class Registry;

class Canvas : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;  // 0 matches width, 1 height, between blends
    int sortingOrder = 0;             // higher canvases draw on top

    // Canvas units per screen pixel inverse: screen pixels per canvas unit.
    float scaleFactor(vec2 screen) const;
    // Size of the canvas in canvas units for a screen in pixels.
    vec2 size(vec2 screen) const { return screen / scaleFactor(screen); }

    static void registerType(Registry& r);
};

}  // namespace rb
