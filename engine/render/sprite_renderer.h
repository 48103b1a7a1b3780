#pragma once
// A flat coloured shape in the world: range rings, melee images, health bars,
// alert marks, footprints. It lies in its object's local x-y plane, centred on
// the object, unless `billboard` turns it to face the camera.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math_types.h"

namespace rb {

class Registry;

class SpriteRenderer : public Component {
public:
    Color color{1, 1, 1, 1};
    std::string shape = "quad";  // quad, disc, ring, bar, arrow, mark, foot
    vec2 size{1, 1};
    bool billboard = false;
    float fillAmount = 1.f;  // bars and rings: the drawn fraction, 0..1
    float thickness = 0.1f;  // rings: width as a fraction of the radius
    int sortingOrder = 0;    // higher draws later among sprites
    // Lies on the floor: drawn only over the scene's ground (MeshRenderer
    // `ground`), never over the void beyond it, and under see-through walls.
    bool onGround = false;

    static void registerType(Registry& r);
};

}  // namespace rb
