#pragma once
// The player's melee range image. Only the field the controller reads lives
// here for now; the range test comes with the target-selection work.
#include "engine/core/core.h"

namespace rb {

class Registry;
class SpriteRenderer;

class playergizmos : public Component {
public:
    Ref<SpriteRenderer> radarimg;

    static void registerType(Registry& r);
};

}  // namespace rb
