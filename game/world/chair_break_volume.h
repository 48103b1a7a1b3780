#pragma once
// A volume that turns into a broken chair when an enemy walks into it.
#include "engine/runtime/behaviour.h"

namespace rb {

class ChairBreakVolume : public Component {
public:
    TemplateRef brokenchair;

    void onTriggerEnter(Collider& other) override;
};

}  // namespace rb
