#pragma once
// Builds a single right triangle (50 units on each leg) into its mesh filter:
// a flat wedge designers use as a field-of-view mark.
#include "engine/runtime/behaviour.h"

namespace rb {

class Registry;

class FieldOfViewWedge : public Component {
public:
    void start() override;

    static void registerType(Registry& r);
};

}  // namespace rb
