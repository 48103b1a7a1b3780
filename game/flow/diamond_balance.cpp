#include "game/flow/diamond_balance.h"

#include <climits>
#include <cstdint>
#include <string>

#include "engine/platform/preferences.h"
#include "engine/scene/type_builder.h"
#include "engine/ui/text.h"
#include "game/flow/event_hub.h"

namespace rb {

void DiamondBalance::start() {
    Preferences& prefs = engine().prefs();
    if (!prefs.hasKey("diamond")) prefs.setInt("diamond", 0);
    DiamondTxt->setText(std::to_string(prefs.getInt("diamond")));
    EventHub::_instance->Gamefinish.subscribe(this, [this] { Gamefinish(); });
}

void DiamondBalance::Gamefinish() {
    diamonds = DiamondsRewrd;
    Preferences& prefs = engine().prefs();
    // A long-kept or edited balance must not wrap round to a negative number,
    // and a negative reward takes the balance down to 0 at most.
    int64_t sum = int64_t(DiamondsRewrd) + int64_t(prefs.getInt("diamond"));
    if (sum > INT_MAX) {
        log("diamond balance saturated at " + std::to_string(INT_MAX));
        sum = INT_MAX;
    } else if (sum < 0) {
        log("diamond balance kept at 0");
        sum = 0;
    }
    prefs.setInt("diamond", int(sum));
}

void DiamondBalance::diamondsincrementor() {
    if (diamonds < 0) return;
    if (diamonds > kMaxCountUp) {
        // Counting a huge reward one by one would take hours and a routine per step.
        startRoutine(increment(diamonds, 0.02f));
        return;
    }
    float y = 0.f;
    for (int i = 0; i <= diamonds; ++i) {
        y += 0.02f;
        startRoutine(increment(i, y));
    }
}

Routine DiamondBalance::increment(int x, float y) {
    co_await Wait{y};
    DiamondTxt_finishpanel->setText(std::to_string(x));
}

void DiamondBalance::registerType(Registry& r) {
    TypeBuilder<DiamondBalance>(r, "DiamondsManager")
        .field("DiamondTxt", &DiamondBalance::DiamondTxt)
        .field("DiamondTxt_finishpanel", &DiamondBalance::DiamondTxt_finishpanel)
        .field("DiamondsRewrd", &DiamondBalance::DiamondsRewrd)
        .op("diamondsincrementor", &DiamondBalance::diamondsincrementor);
}

}  // namespace rb
