// The camera moments on the virtual camera: the start zoom, the finish
// close-up, the zoom back out after a slow motion, and their edges:
// overlapping shakes, the zoom back out when an enemy dies, the furniture
// smash that ends the level, a win during the start zoom, the death close-up;
// and the small camera helpers.
#include "engine/camera/camera.h"
#include "game/presentation/camera_punch.h"
#include "game/presentation/follow_target.h"
#include "game/presentation/target_group_centre.h"
#include "tests/game/level_fixture.h"

namespace rb::test {

class CameraEffectsTest : public LevelFixture {
protected:
    static void kill(Health& h) {
        while (h.living) h.takeDamage(true, 1000);
    }
    Health& enemyHealth(size_t i) { return *enemies[i]->object().getComponent<Health>(); }
};

TEST_F(CameraEffectsTest, FirstPushZoomsInOverTheTweenTime) {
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

TEST_F(CameraEffectsTest, WinningClosesInOnThePlayerAndCancelsTheStartZoom) {
    build(1);
    step();
    stickTo({0.f, 1.f});
    step();
    runSeconds(0.3);
    events->gameFinished.raise();
    EXPECT_EQ(vcam->lookAt.get(), &playerObj->transform());
    runSeconds(3.1);  // tweeetime + 2 s
    EXPECT_FLOAT_EQ(vcam->fieldOfView, 15.f);
    EXPECT_FLOAT_EQ(vcam->followOffset.y, 20.f);
    EXPECT_FLOAT_EQ(vcam->followOffset.z, -17.1f);
    EXPECT_EQ(vcam->damping, vec3(5.f));
}

TEST_F(CameraEffectsTest, TheEndOfALampSlowMotionZoomsBackOutWhileEnemiesRemain) {
    build(1);
    step();
    player->hitByLamp();
    runSeconds(1.2);  // 0.3 s of game time at a quarter speed
    EXPECT_FLOAT_EQ(engine->time().timeScale, 1.f);
    runSeconds(0.25);
    EXPECT_FLOAT_EQ(vcam->fieldOfView, 50.f);

    // With no enemy left the view stays where it is.
    gm->enemies.clear();
    vcam->fieldOfView = 33.f;
    player->hitByLamp();
    runSeconds(1.5);
    EXPECT_FLOAT_EQ(vcam->fieldOfView, 33.f);
}

TEST_F(CameraEffectsTest, ASecondShakeRestartsTheTimeInsteadOfAddingToIt) {
    build(1);
    step();
    shake->shake();  // amplitude 2, timer 0.3
    runSeconds(0.1);
    shake->shake();
    runSeconds(0.28);
    EXPECT_FLOAT_EQ(vcam->noiseAmplitudeGain, 2.f);
    runSeconds(0.05);  // 0.4 s after the first shake, plus a frame
    EXPECT_FLOAT_EQ(vcam->noiseAmplitudeGain, 0.f);
}

TEST_F(CameraEffectsTest, AnEnemyDeathWithOthersLeftZoomsOutFrom25To50) {
    build(2);
    step();
    kill(enemyHealth(0));
    step();  // destroyed at the end of the frame: the zoom-out starts
    runSeconds(0.08);
    EXPECT_GT(vcam->fieldOfView, 25.f);
    EXPECT_LT(vcam->fieldOfView, 50.f);
    runSeconds(0.15);
    EXPECT_FLOAT_EQ(vcam->fieldOfView, 50.f);
}

TEST_F(CameraEffectsTest, AFurnitureSmashOnTheLastEnemyCancelsTheFinishZoomBeforeItActs) {
    build(1);
    step();
    vcam->followOffset = vec3(11.f, 30.f, 0.1f);
    vcam->damping = vec3(1.f);
    vcam->fieldOfView = 45.f;
    // The smash: the hit kills the last enemy (Gamefinish, finish zoom), then ZOOM in the same step.
    kill(enemyHealth(0));
    shake->smashZoom();
    EXPECT_EQ(vcam->lookAt.get(), &playerObj->transform());
    runSeconds(0.75);
    EXPECT_FLOAT_EQ(vcam->fieldOfView, 25.f);
    EXPECT_EQ(vcam->followOffset, vec3(11.f, 30.f, 0.1f));
    EXPECT_EQ(vcam->damping, vec3(1.f));
    EXPECT_EQ(vcam->lookAt.get(), &playerObj->transform());
    runSeconds(1.0);  // no enemy left: no zoom back out
    EXPECT_FLOAT_EQ(vcam->fieldOfView, 25.f);
}

TEST_F(CameraEffectsTest, AWinDuringTheStartZoomTakesOverFromItsOwnStartValues) {
    build(1);
    step();
    stickTo({0.f, 1.f});
    step();
    runSeconds(0.4);  // tweeetime 1: the start zoom is under way
    ASSERT_GT(vcam->fieldOfView, 45.f);
    ASSERT_LT(vcam->fieldOfView, 60.f);
    events->gameFinished.raise();
    step();
    // One frame of a 3 s close-up: just below its start values; x stays at the start zoom's 11.
    EXPECT_LE(vcam->fieldOfView, 40.f);
    EXPECT_GT(vcam->fieldOfView, 38.f);
    EXPECT_LE(vcam->followOffset.y, 25.3f);
    EXPECT_GT(vcam->followOffset.y, 25.f);
    EXPECT_FLOAT_EQ(vcam->followOffset.x, 11.f);
    EXPECT_FLOAT_EQ(vcam->followOffset.z, -17.1f);
    runSeconds(3.1);
    EXPECT_FLOAT_EQ(vcam->fieldOfView, 15.f);
    EXPECT_FLOAT_EQ(vcam->followOffset.x, 11.f);
}

TEST_F(CameraEffectsTest, TheDeathCloseUpLooksAtTheLastAttacker) {
    build(1);
    step();
    gm->attackingEnemy = &enemies[0]->transform();
    kill(*health);
    EXPECT_EQ(vcam->lookAt.get(), &enemies[0]->transform());
    runSeconds(3.1);
    EXPECT_FLOAT_EQ(vcam->fieldOfView, 15.f);
    EXPECT_EQ(vcam->damping, vec3(5.f));
}

class CameraHelpers : public GameTest {
protected:
    static double degreesFrom(quat a, quat b) {
        double d = std::min(1.0, std::abs(double(glm::dot(a, b))));
        return 2.0 * std::acos(d) * 180.0 / 3.14159265358979;
    }
    SceneObject& at(Scene& s, const char* name, vec3 p) {
        SceneObject& o = s.createObject(name);
        o.transform().setPosition(p);
        return o;
    }
};

TEST_F(CameraHelpers, MultiplecameraSitsAtTheCentreOfItsLivingTargets) {
    Scene& s = emptyScene();
    SceneObject& a = at(s, "A", vec3(0, 0, 0));
    SceneObject& b = at(s, "B", vec3(4, 0, 0));
    SceneObject& c = at(s, "C", vec3(0, 0, 2));
    SceneObject& rig = at(s, "Rig", vec3(9, 9, 9));
    TargetGroupCentre& mc = rig.addComponent<TargetGroupCentre>();
    step();
    EXPECT_EQ(rig.transform().position(), vec3(9, 9, 9));  // no targets: stays
    mc.targets = {&a.transform(), &b.transform(), &c.transform()};
    step();
    EXPECT_EQ(rig.transform().position(), vec3(2, 0, 1));
    s.destroyImmediate(b);
    step();
    EXPECT_EQ(rig.transform().position(), vec3(0, 0, 1));
}

TEST_F(CameraHelpers, FollowingKeepsItsOffsetAndStaysWhenTheTargetIsGone) {
    Scene& s = emptyScene();
    SceneObject& target = at(s, "Target", vec3(1, 0, 1));
    SceneObject& self = at(s, "Follower", vec3(1, 10, -4));
    self.addComponent<FollowTarget>().target = &target.transform();
    step();
    target.transform().setPosition(vec3(5, 0, 5));
    step();
    EXPECT_EQ(self.transform().position(), vec3(5, 10, 0));
    s.destroyImmediate(target);
    step(3);
    EXPECT_EQ(self.transform().position(), vec3(5, 10, 0));
    EXPECT_THAT(errors(), IsEmpty());
}

TEST_F(CameraHelpers, ThePlainCameraPunchAndShakeComeBackToRest) {
    Scene& s = emptyScene();
    SceneObject& o = at(s, "Cam", vec3(0));
    Camera& cam = o.addComponent<Camera>();
    cam.fieldOfView = 60.f;
    CameraPunch& fx = o.addComponent<CameraPunch>();
    fx.punchFieldOfView = 40.f;
    fx.punchDuration = 0.5f;
    step();
    fx.punchZoom();
    float lowest = 60.f;
    for (int i = 0; i < 36; ++i) {
        step();
        lowest = std::min(lowest, cam.fieldOfView);
    }
    EXPECT_LT(lowest, 45.f);
    EXPECT_FLOAT_EQ(cam.fieldOfView, 60.f);

    quat rest = o.transform().rotation();
    fx.shake();
    step(3);  // a quarter of the first swing
    EXPECT_GT(degreesFrom(o.transform().rotation(), rest), 0.05);
    runSeconds(0.5);  // the amount has died out: the repeating swing stays at rest
    EXPECT_LT(degreesFrom(o.transform().rotation(), rest), 0.01);
}

}  // namespace rb::test
