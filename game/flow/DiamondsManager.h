#pragma once
// The diamond balance: kept in the preferences, shown during the level, paid
// by the level's reward when it is won and counted up on the finish panel.
#include "engine/core/core.h"

namespace rb {

class Registry;
class Text;

class DiamondsManager : public Component {
public:
    Ref<Text> DiamondTxt;
    Ref<Text> DiamondTxt_finishpanel;
    int DiamondsRewrd = 0;

private:
    int diamonds = 0;

public:
    DiamondsManager();
    void start() override;

    // The count-up on the finish panel: 0, 1, ... reward, one step every 0.02 s.
    void diamondsincrementor();

    // The balance after paying `reward` on top of `balance`: never above the
    // largest int, never below 0.
    static int paid(int balance, int reward);
    // Above this the count-up skips straight to the reward (see docs/ui.md).
    static constexpr int kMaxCountUp = 10000;

    static void registerType(Registry& r);

private:
    void Gamefinish();
    Routine increment(int x, float y);
};

}  // namespace rb
