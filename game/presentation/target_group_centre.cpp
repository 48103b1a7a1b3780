#include "game/presentation/target_group_centre.h"

#include "engine/scene/type_builder.h"

namespace rb {

void TargetGroupCentre::lateUpdate() {
    // Destroyed targets (a dead enemy) are left out; with none left it stays.
    bool any = false;
    vec3 lo{0.f}, hi{0.f};
    for (const Ref<Transform>& t : targets) {
        Transform* tr = t.get();
        if (!tr) continue;
        vec3 p = tr->position();
        if (!any) {
            lo = hi = p;
            any = true;
        } else {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    }
    if (!any) return;
    transform().setPosition((lo + hi) * 0.5f);
}

void TargetGroupCentre::registerType(Registry& r) {
    TypeBuilder<TargetGroupCentre>(r, "Multiplecamera").field("targets", &TargetGroupCentre::targets);
}

}  // namespace rb
