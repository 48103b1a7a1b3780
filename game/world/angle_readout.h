#pragma once
// Two labels and two transforms a designer once used to read angles off;
// it does nothing in play.
#include "engine/core/core.h"

namespace rb {

class Registry;
class Text;

class AngleReadout : public Component {
public:
    Ref<Text> onetxt;
    Ref<Text> twotxt;
    Ref<Transform> one;
    Ref<Transform> twwo;

    static void registerType(Registry& r);
};

}  // namespace rb
