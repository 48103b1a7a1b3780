/*
 * Registers the component as "Angle" and binds its four references to field names that differ from
 * the member names, so renaming a member leaves the registered names intact.
 */
#include "game/world/angle_readout.h"

#include "engine/scene/type_builder.h"
#include "engine/ui/text.h"

namespace rb {

void AngleReadout::registerType(Registry& r) {
    TypeBuilder<AngleReadout>(r, "Angle")
        .field("onetxt", &AngleReadout::firstLabel)
        .field("twotxt", &AngleReadout::secondLabel)
        .field("one", &AngleReadout::firstTransform)
        .field("twwo", &AngleReadout::secondTransform);
}

}  // namespace rb
