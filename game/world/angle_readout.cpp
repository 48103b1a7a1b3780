#include "game/world/angle_readout.h"

#include "engine/scene/type_builder.h"
#include "engine/ui/text.h"

namespace rb {

void AngleReadout::registerType(Registry& r) {
    TypeBuilder<AngleReadout>(r, "Angle")
        .field("onetxt", &AngleReadout::onetxt)
        .field("twotxt", &AngleReadout::twotxt)
        .field("one", &AngleReadout::one)
        .field("twwo", &AngleReadout::twwo);
}

}  // namespace rb
