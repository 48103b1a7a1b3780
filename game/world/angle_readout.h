#pragma once
// Two labels and two transforms a designer once used to read angles off;
// it does nothing in play.
#include "engine/runtime/behaviour.h"

namespace rb {

class Text;

class AngleReadout : public Component {
public:
    Ref<Text> onetxt;
    Ref<Text> twotxt;
    Ref<Transform> one;
    Ref<Transform> twwo;
};

}  // namespace rb
