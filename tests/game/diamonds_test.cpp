// The diamond balance: shown at level begin, paid at the win, counted up on
// the finish panel, and kept within 0..INT_MAX whatever the reward; an absurd
// reward does not count up one routine per diamond.
#include <climits>

#include "engine/platform/preferences.h"
#include "game/flow/diamond_balance.h"
#include "tests/game/level_fixture.h"

namespace rb::test {

// Checks the diamond balance from level start through the win to the count on the finish panel.
// Each test may first store a balance in the preferences, then builds level 1 with a
// DiamondBalance on the managers object and steps once. Raising gameFinished pays the reward, and
// a separate countUpReward call starts the panel's count. Results are read from the stored
// "diamond" value, the two Text components and the trace.
class DiamondsTest : public LevelFixture {
protected:
    void withReward(int reward) {
        // The reward is captured by value because the hook outlives this call's argument; it must
        // be set before build, which creates the managers it uses.
        beforeWake = [this, reward] {
            diamonds = &managers->addComponent<DiamondBalance>();
            diamonds->reward = reward;
            diamonds->balanceText = &child(*managers, "Balance").addComponent<Text>();
            diamonds->finishCountText = &child(*managers, "FinishCount").addComponent<Text>();
        };
        build(1);
        step();
    }
    // A level begun with `balance` stored.
    void level(int balance, int reward) {
        // Stored before the level is built, so that the new component finds this balance when it
        // starts.
        engine->prefs().setInt("diamond", balance);
        withReward(reward);
    }
    std::vector<std::string> countTexts() const { return traced({"\"kind\":\"text\"", "FinishCount"}); }
    // Null until withReward has built a level; each further build points it at the new component.
    DiamondBalance* diamonds = nullptr;
};

TEST_F(DiamondsTest, FirstRunShowsZeroAndTheWinStoresTheReward) {
    withReward(25);
    EXPECT_EQ(pref("diamond"), 0);
    EXPECT_EQ(diamonds->balanceText->text(), "0");
    events->gameFinished.raise();
    EXPECT_EQ(pref("diamond"), 25);
    EXPECT_EQ(diamonds->balanceText->text(), "0");  // the new balance shows from the next level on
}

TEST_F(DiamondsTest, TheFinishPanelCountsUpToTheRewardInStepsOfTwoHundredths) {
    engine->prefs().setInt("diamond", 100);
    withReward(25);
    EXPECT_EQ(diamonds->balanceText->text(), "100");
    events->gameFinished.raise();
    EXPECT_EQ(pref("diamond"), 125);
    diamonds->countUpReward();
    runSeconds(0.26);
    // At 0.02 s a step, 0.26 s gives about 13 texts; the bounds allow for frame rounding.
    auto halfway = countTexts().size();
    EXPECT_GT(halfway, 10u);
    EXPECT_LT(halfway, 16u);
    runSeconds(0.3);
    auto texts = countTexts();
    // 0 to 25 inclusive makes 26 texts, done after about 0.52 s of the 0.56 s run.
    ASSERT_EQ(texts.size(), 26u);
    EXPECT_NE(texts.front().find("\"value\":\"0\""), std::string::npos);
    EXPECT_EQ(diamonds->finishCountText->text(), "25");
}

TEST_F(DiamondsTest, ZeroRewardShowsZeroAfterOneStep) {
    withReward(0);
    events->gameFinished.raise();
    diamonds->countUpReward();
    step(1);
    EXPECT_TRUE(countTexts().empty());
    step(1);
    ASSERT_EQ(countTexts().size(), 1u);
    EXPECT_EQ(diamonds->finishCountText->text(), "0");
}

TEST_F(DiamondsTest, TheBalanceSaturatesInsteadOfWrappingRound) {
    // Only 10 below the limit, so a reward of 25 would overflow by 15.
    engine->prefs().setInt("diamond", INT_MAX - 10);
    withReward(25);
    events->gameFinished.raise();
    EXPECT_EQ(pref("diamond"), INT_MAX);
    EXPECT_TRUE(logged("diamond balance saturated"));
}

struct Payment {
    int balance, reward, stored;
};

TEST_F(DiamondsTest, TheBalanceStaysBetweenZeroAndTheLargestInt) {
    // 10 - 30 would be -20 and is stored as 0.
    for (Payment p : {Payment{100, -30, 70}, Payment{10, -30, 0}, Payment{0, INT_MIN, 0},
                      Payment{INT_MAX - 10, 25, INT_MAX}, Payment{INT_MAX, INT_MAX, INT_MAX}}) {
        SCOPED_TRACE(std::to_string(p.balance) + " + " + std::to_string(p.reward));
        level(p.balance, p.reward);
        events->gameFinished.raise();
        EXPECT_EQ(pref("diamond"), p.stored);
    }
}

TEST_F(DiamondsTest, ANegativeRewardCountsNothingAndAHugeOneShowsAtOnce) {
    level(0, -5);
    events->gameFinished.raise();
    diamonds->countUpReward();
    runSeconds(0.2);
    EXPECT_TRUE(countTexts().empty());

    level(0, 2000000000);
    events->gameFinished.raise();
    diamonds->countUpReward();
    // One routine per diamond would leave two billion pending here.
    EXPECT_LT(engine->scheduler().pendingCount(), 100u);
    runSeconds(0.05);
    // The negative reward wrote no text, so this single record belongs to the huge one.
    ASSERT_EQ(countTexts().size(), 1u);
    EXPECT_EQ(diamonds->finishCountText->text(), "2000000000");
}

}  // namespace rb::test
