// The camera moments on the virtual camera: the start zoom, the finish
// close-up, the zoom back out after a slow motion.
#include "tests/game/level_fixture.h"

namespace rb::test {

class CameraShakeTest : public LevelFixture {};

TEST_F(CameraShakeTest, FirstPushZoomsInOverTheTweenTime) {
    build(1);
    step();
    stickTo({0.f, 1.f});
    step();
    runSeconds(0.5);
    EXPECT_GT(vcam->fieldOfView, 45.f);
    EXPECT_LT(vcam->fieldOfView, 60.f);
    runSeconds(0.6);
    EXPECT_FLOAT_EQ(vcam->fieldOfView, 45.f);
    EXPECT_EQ(vcam->followOffset, vec3(11.f, 22.f, 0.1f));
}

TEST_F(CameraShakeTest, WinningClosesInOnThePlayerAndCancelsTheStartZoom) {
    build(1);
    step();
    stickTo({0.f, 1.f});
    step();
    runSeconds(0.3);
    events->Gamefinish.raise();
    EXPECT_EQ(vcam->lookAt.get(), &playerObj->transform());
    runSeconds(3.1);  // tweeetime + 2 s
    EXPECT_FLOAT_EQ(vcam->fieldOfView, 15.f);
    EXPECT_FLOAT_EQ(vcam->followOffset.y, 20.f);
    EXPECT_FLOAT_EQ(vcam->followOffset.z, -17.1f);
    EXPECT_EQ(vcam->damping, vec3(5.f));
}

TEST_F(CameraShakeTest, TheEndOfALampSlowMotionZoomsBackOutWhileEnemiesRemain) {
    build(1);
    step();
    player->hitbylamp();
    runSeconds(1.2);  // 0.3 s of game time at a quarter speed
    EXPECT_FLOAT_EQ(engine->time().timeScale, 1.f);
    runSeconds(0.25);
    EXPECT_FLOAT_EQ(vcam->fieldOfView, 50.f);

    // With no enemy left the view stays where it is.
    gm->enemies.clear();
    vcam->fieldOfView = 33.f;
    player->hitbylamp();
    runSeconds(1.5);
    EXPECT_FLOAT_EQ(vcam->fieldOfView, 33.f);
}

}  // namespace rb::test
