#include "game/presentation/tutorial_hand.h"

#include "engine/scene/type_builder.h"
#include "engine/ui/rect_transform.h"

namespace rb {

void TutorialHand::start() {
    // A path list shorter than the markers grows to hold them all.
    if (arrayposition.size() < array.size()) arrayposition.resize(array.size());
    for (size_t i = 0; i < array.size(); ++i) arrayposition[i] = array[i]->transform().position();
    loop();
}

void TutorialHand::loop() {
    // The first and last points only shape the ends of the spline.
    engine().tweens().moveSpline(object(), arrayposition, 2.f).onComplete([this] { loop(); });
}

void TutorialHand::registerType(Registry& r) {
    TypeBuilder<TutorialHand>(r, "hand").field("array", &TutorialHand::array).field("arrayposition", &TutorialHand::arrayposition);
}

}  // namespace rb
