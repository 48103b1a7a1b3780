#include "game/presentation/hand.h"

#include "engine/scene/type_builder.h"
#include "engine/ui/rect_transform.h"

namespace rb {

void hand::start() {
    // A path list shorter than the markers grows to hold them all.
    if (arrayposition.size() < array.size()) arrayposition.resize(array.size());
    for (size_t i = 0; i < array.size(); ++i) arrayposition[i] = array[i]->transform().position();
    loop();
}

void hand::loop() {
    // The first and last points only shape the ends of the spline.
    engine().tweens().moveSpline(object(), arrayposition, 2.f).onComplete([this] { loop(); });
}

void hand::registerType(Registry& r) {
    TypeBuilder<hand>(r, "hand").field("array", &hand::array).field("arrayposition", &hand::arrayposition);
}

}  // namespace rb
