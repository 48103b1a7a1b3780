// The stored balance stays within 0..INT_MAX whatever the reward, and an
// absurd reward does not count up one routine per diamond.
#include <climits>

#include "game/flow/diamond_balance.h"
#include "tests/game/level_fixture.h"

namespace rb::test {

// Builds a level with a chosen stored balance and reward, raises the win event and reads back the
// preference and the finish text. The balance goes in before the build, because the component
// starts from what is stored.
class DiamondBalanceTest : public LevelFixture {
protected:
    void level(int balance, int reward) {
        engine->prefs().setInt("diamond", balance);
        // The hook adds the component while the level is built, so its reward and both texts are
        // set before it starts.
        beforeWake = [this, reward] {
            diamonds = &managers->addComponent<DiamondBalance>();
            diamonds->DiamondsRewrd = reward;
            diamonds->DiamondTxt = &child(*managers, "Balance").addComponent<Text>();
            diamonds->DiamondTxt_finishpanel = &child(*managers, "FinishCount").addComponent<Text>();
        };
        build(1);
        step();
    }
    DiamondBalance* diamonds = nullptr;
};

struct Payment {
    int balance, reward, stored;
};

TEST_F(DiamondBalanceTest, TheBalanceStaysBetweenZeroAndTheLargestInt) {
    // INT_MAX - 10 plus 25 would overflow by 15, so INT_MAX is stored; 10 - 30 would be -20, so 0
    // is stored.
    for (Payment p : {Payment{100, -30, 70}, Payment{10, -30, 0}, Payment{0, INT_MIN, 0},
                      Payment{INT_MAX - 10, 25, INT_MAX}, Payment{INT_MAX, INT_MAX, INT_MAX}}) {
        SCOPED_TRACE(std::to_string(p.balance) + " + " + std::to_string(p.reward));
        level(p.balance, p.reward);
        events->Gamefinish.raise();
        EXPECT_EQ(pref("diamond"), p.stored);
    }
}

TEST_F(DiamondBalanceTest, ANegativeRewardCountsNothingAndAHugeOneShowsAtOnce) {
    level(0, -5);
    events->Gamefinish.raise();
    diamonds->diamondsincrementor();
    runSeconds(0.2);
    EXPECT_TRUE(traced({"\"kind\":\"text\"", "FinishCount"}).empty());

    level(0, 2000000000);
    events->Gamefinish.raise();
    diamonds->diamondsincrementor();
    // One routine per diamond would leave two billion pending here.
    EXPECT_LT(engine->scheduler().pendingCount(), 100u);
    runSeconds(0.05);
    auto texts = traced({"\"kind\":\"text\"", "FinishCount"});
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(diamonds->DiamondTxt_finishpanel->text(), "2000000000");
}

}  // namespace rb::test
