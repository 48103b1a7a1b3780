#pragma once
// A marker scenes still carry; it has no behaviour.
#include "engine/core/core.h"

namespace rb {

class PlaceholderBatMarker : public Component {};

}  // namespace rb
