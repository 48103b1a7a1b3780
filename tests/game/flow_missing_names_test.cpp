// A reference the level flow needs but the scene left out ends that one
// callback with a log line naming the field as the scene file calls it, so a
// designer can find the slot to fill.
#include "engine/camera/camera.h"
#include "game/flow/diamond_balance.h"
#include "game/presentation/camera_punch.h"
#include "tests/game/level_fixture.h"

namespace rb::test {

class FlowMissingNames;

struct MissingCase {
    const char* what;
    void (FlowMissingNames::*arrange)();  // builds the level with the gap and runs into it
    const char* logged;
};
void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.what; }

class FlowMissingNames : public LevelFixture, public ::testing::WithParamInterface<MissingCase> {
public:
    static std::vector<MissingCase> cases() {
        return {
            {"a timed gun whose spot has no pickup trigger", &FlowMissingNames::timedGunOnBareSpot,
             "NullReferenceException: Tween.Hover is missing in tween callback"},
            {"a diamond balance without its balance text", &FlowMissingNames::balanceWithoutText,
             "NullReferenceException: DiamondsManager.DiamondTxt is missing on 'Managers' in start"},
            {"a finish count-up without its panel text", &FlowMissingNames::countUpWithoutPanelText,
             "NullReferenceException: DiamondsManager.DiamondTxt_finishpanel is missing on 'Managers' in routine"},
            {"a camera punch on an object without a camera", &FlowMissingNames::punchWithoutCamera,
             "NullReferenceException: camera.camera is missing on 'Cam' in start"},
        };
    }

protected:
    void timedGunOnBareSpot() {
        build(1, 0);
        SceneObject& bare = scene->createObject("BareSpot");
        bare.setActive(false);
        gm->spotGuns.push_back(&bare);
        step();
        gm->spawnGun();
        runSeconds(5.2);
        EXPECT_TRUE(bare.activeSelf());  // the spot was chosen; only the trigger was missing
    }
    void balanceWithoutText() {
        beforeWake = [this] { managers->addComponent<DiamondBalance>(); };
        build(1);
        step();
    }
    void countUpWithoutPanelText() {
        DiamondBalance* balance = nullptr;
        beforeWake = [this, &balance] {
            balance = &managers->addComponent<DiamondBalance>();
            balance->reward = 3;
            balance->balanceText = &child(*managers, "Balance").addComponent<Text>();
        };
        build(1);
        step();
        events->gameFinished.raise();
        balance->countUpReward();
        runSeconds(0.1);
    }
    void punchWithoutCamera() {
        scene = &emptyScene();
        scene->createObject("Cam").addComponent<CameraPunch>();
        step();
    }
};

TEST_P(FlowMissingNames, TheLogNamesTheSceneField) {
    const MissingCase& c = GetParam();
    (this->*c.arrange)();
    EXPECT_TRUE(logged(c.logged)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Flow, FlowMissingNames, ::testing::ValuesIn(FlowMissingNames::cases()));

}  // namespace rb::test
