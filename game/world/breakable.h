#pragma once
// A breakable object: a character or a bullet entering it leaves the
// shattered version behind.
#include "engine/runtime/behaviour.h"

namespace rb {

class Breakable : public Component {
public:
    TemplateRef shattered_obj;

    void onTriggerEnter(Collider& other) override;
};

}  // namespace rb
