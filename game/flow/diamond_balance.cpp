#include "game/flow/diamond_balance.h"

#include <climits>
#include <cstdint>
#include <string>

#include "engine/platform/preferences.h"
#include "engine/runtime/engine.h"
#include "engine/scene/type_builder.h"
#include "engine/ui/text.h"
#include "game/flow/event_hub.h"

namespace rb {

void DiamondBalance::start() {
    Preferences& prefs = engine().prefs();
    if (!prefs.hasKey("diamond")) prefs.setInt("diamond", 0);
    balanceText->setText(std::to_string(prefs.getInt("diamond")));
    EventHub::instance->gameFinished.subscribe(this, [this] { payReward(); });
}

void DiamondBalance::payReward() {
    m_rewardPaid = reward;
    Preferences& prefs = engine().prefs();
    // A long-kept or edited balance must not wrap round to a negative number,
    // and a negative reward takes the balance down to 0 at most.
    int64_t sum = int64_t(reward) + int64_t(prefs.getInt("diamond"));
    if (sum > INT_MAX) {
        log("diamond balance saturated at " + std::to_string(INT_MAX));
        sum = INT_MAX;
    } else if (sum < 0) {
        log("diamond balance kept at 0");
        sum = 0;
    }
    prefs.setInt("diamond", int(sum));
}

void DiamondBalance::countUpReward() {
    if (m_rewardPaid < 0) return;
    if (m_rewardPaid > kMaxCountUp) {
        // Counting a huge reward one by one would take hours and a routine per step.
        startRoutine(showCount(m_rewardPaid, 0.02f));
        return;
    }
    float y = 0.f;
    for (int i = 0; i <= m_rewardPaid; ++i) {
        y += 0.02f;
        startRoutine(showCount(i, y));
    }
}

Routine DiamondBalance::showCount(int x, float y) {
    co_await Wait{y};
    finishCountText->setText(std::to_string(x));
}

void DiamondBalance::registerType(Registry& r) {
    TypeBuilder<DiamondBalance>(r, "DiamondsManager")
        .needs({"DiamondTxt", "DiamondTxt_finishpanel"})
        .field("DiamondTxt", &DiamondBalance::balanceText)
        .field("DiamondTxt_finishpanel", &DiamondBalance::finishCountText)
        .field("DiamondsRewrd", &DiamondBalance::reward)
        .op("diamondsincrementor", &DiamondBalance::countUpReward);
}

}  // namespace rb
