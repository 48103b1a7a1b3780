#include "game/presentation/tutorial_hand.h"

#include "engine/runtime/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"

namespace rb {

void TutorialHand::start() {
    // A path list shorter than the markers grows to hold them all.
    if (pathPositions.size() < pathMarkers.size()) pathPositions.resize(pathMarkers.size());
    for (size_t i = 0; i < pathMarkers.size(); ++i) pathPositions[i] = pathMarkers[i]->transform().position();
    followPath();
}

void TutorialHand::followPath() {
    // The first and last points only shape the ends of the spline.
    engine().tweens().moveSpline(object(), pathPositions, 2.f).onComplete([this] { followPath(); });
}

void TutorialHand::registerType(Registry& r) {
    TypeBuilder<TutorialHand>(r, "hand")
        .field("array", &TutorialHand::pathMarkers)
        .field("arrayposition", &TutorialHand::pathPositions);
}

}  // namespace rb
