#pragma once
// A marker scenes still carry; it has no behaviour.
#include "engine/runtime/behaviour.h"

namespace rb {

class PlaceholderBatMarker : public Component {};

}  // namespace rb
