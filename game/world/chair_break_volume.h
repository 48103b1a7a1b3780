#pragma once
// A volume that turns into a broken chair when an enemy walks into it.
#include "engine/runtime/behaviour.h"
#include "engine/scene/template_ref.h"

namespace rb {

class Registry;

class ChairBreakVolume : public Component {
public:
    TemplateRef brokenChair;

    void onTriggerEnter(Collider& other) override;

    static void registerType(Registry& r);
};

}  // namespace rb
