#pragma once
// Two labels and two transforms a designer once used to read angles off;
// it does nothing in play.
#include "engine/runtime/behaviour.h"

namespace rb {

class Registry;
class Text;

class AngleReadout : public Component {
public:
    Ref<Text> firstLabel;
    Ref<Text> secondLabel;
    Ref<Transform> firstTransform;
    Ref<Transform> secondTransform;

    static void registerType(Registry& r);
};

}  // namespace rb
