#pragma once
// A spot where a cover-seeking enemy can hide, and whether one has claimed it.
#include "engine/runtime/behaviour.h"

namespace rb {

class Registry;

class CoverPosition : public Component {
public:
    bool occupied = false;
    Ref<Transform> cover;  // a scene may set it; the spot's own position is used instead

    static void registerType(Registry& r);
};

}  // namespace rb
