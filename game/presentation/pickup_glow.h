#pragma once
// The glow under a pick-up that hides its model while taken (the bat): the
// glow's sprite shows exactly while that model is drawn, so an empty spot
// never glows.
#include "engine/core/ref.h"
#include "engine/runtime/behaviour.h"

namespace rb {

class Registry;
class MeshRenderer;

class PickupGlow : public Component {
public:
    Ref<MeshRenderer> model;

    void lateUpdate() override;

    static void registerType(Registry& r);
};

}  // namespace rb
