#pragma once
// The diamond balance: shown during the level, increased by the level's
// reward at the win, and counted up on the level-finish panel.
#include "engine/core/routine.h"
#include "engine/runtime/behaviour.h"

namespace rb {

class Registry;
class Text;

class DiamondBalance : public Component {
public:
    Ref<Text> balanceText;
    Ref<Text> finishCountText;
    int reward = 0;

private:
    int m_rewardPaid = 0;

public:
    void start() override;
    // Counts the finish panel's text up from 0 to the reward paid, a step every 0.02 s.
    void countUpReward();
    // Above this the count-up shows the reward at once (a designer's slip).
    static constexpr int kMaxCountUp = 10000;

    static void registerType(Registry& r);

private:
    void payReward();
    Routine showCount(int x, float y);
};

}  // namespace rb
