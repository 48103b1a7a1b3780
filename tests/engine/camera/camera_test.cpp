// Camera rigs: follow with per-axis damping, look-at aim, noise shake scaled
// by its gain, the main camera taking the live rig's pose.
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/camera/camera.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/math.h"
#include "tests/engine/presentation_support.h"

namespace rb::test {
namespace {

class CameraTest : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        Scene& s = emptyScene();
        target = &s.createObject("Player");
        camObj = &s.createObject("Main Camera");
        camObj->setTag("MainCamera");
        cam = &camObj->addComponent<Camera>();
        rigObj = &s.createObject("Rig");
        rig = &rigObj->addComponent<VirtualCamera>();
        rig->follow = &target->transform();
        rig->damping = vec3(0);
        for (auto* o : {target, camObj, rigObj}) s.activateTree(*o);
    }
    SceneObject* target = nullptr;
    SceneObject* camObj = nullptr;
    SceneObject* rigObj = nullptr;
    Camera* cam = nullptr;
    VirtualCamera* rig = nullptr;
};

TEST_F(CameraTest, MainCameraTakesTheRigPoseAndLens) {
    rig->fieldOfView = 45;
    step();
    EXPECT_EQ(Camera::main(), cam);
    EXPECT_NEAR(glm::distance(camObj->transform().position(), vec3(0, 30, 0)), 0.f, 1e-4);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 45.f);
}

TEST_F(CameraTest, FollowClosesNinetyNinePercentOfTheGapInTheDampingTime) {
    step();  // the first pose snaps
    rig->damping = vec3(1, 0, 0.5f);
    target->transform().setPosition(vec3(10, 0, 10));
    runSeconds(0.5);
    vec3 p = rig->cameraPosition();
    EXPECT_NEAR(p.x, 9.0f, 0.05f);  // half the damping time: 90% of the way
    EXPECT_NEAR(p.z, 9.9f, 0.05f);  // the whole damping time of z: 99%
    EXPECT_NEAR(p.y, 30.f, 1e-4);   // no damping on y
    runSeconds(0.5);
    EXPECT_NEAR(rig->cameraPosition().x, 9.9f, 0.05f);
}

TEST_F(CameraTest, DampingWaitsWhileTheGameIsPaused) {
    step();
    rig->damping = vec3(1);
    target->transform().setPosition(vec3(10, 0, 0));
    engine->setTimeScale(0);
    runSeconds(1.0);
    EXPECT_NEAR(rig->cameraPosition().x, 0.f, 1e-4);
}

TEST_F(CameraTest, LookAtAimsTheCameraAtTheTarget) {
    rig->followOffset = vec3(11, 22, 0.1f);
    rig->lookAt = &target->transform();
    target->transform().setPosition(vec3(3, 0, -2));
    step();
    vec3 forward = rig->cameraRotation() * vec3(0, 0, 1);
    vec3 expected = glm::normalize(vec3(-11, -22, -0.1f));
    EXPECT_GT(glm::dot(forward, expected), 0.9999f);
    EXPECT_GT(glm::dot(camObj->transform().forward(), expected), 0.9999f);
}

TEST_F(CameraTest, BindingToTheTargetYawTurnsTheOffset) {
    rig->binding = VirtualCamera::Binding::TargetYaw;
    rig->followOffset = vec3(0, 5, -10);
    target->transform().setEulerAngles(vec3(0, 90, 0));  // facing +x
    step();
    EXPECT_NEAR(glm::distance(rig->cameraPosition(), vec3(-10, 5, 0)), 0.f, 1e-3);
}

TEST_F(CameraTest, NoShakeWithoutGainAndABoundedShakeWithIt) {
    rig->lookAt = &target->transform();
    rig->followOffset = vec3(0, 20, -5);
    float maxMove = 0, maxTurn = 0;
    for (int i = 0; i < 60; ++i) {
        step();
        EXPECT_EQ(rig->cameraPosition(), rig->rigPosition());
        EXPECT_EQ(rig->cameraRotation(), rig->rigRotation());
    }
    rig->noiseAmplitudeGain = 2.f;
    for (int i = 0; i < 120; ++i) {
        step();
        maxMove = std::max(maxMove, glm::distance(rig->cameraPosition(), rig->rigPosition()));
        maxTurn = std::max(maxTurn, glm::degrees(glm::angle(glm::inverse(rig->rigRotation()) * rig->cameraRotation())));
    }
    EXPECT_GT(maxMove, 0.05f);
    EXPECT_LT(maxMove, 2.f * glm::length(rig->noisePositionAmplitude) * 1.2f);
    EXPECT_GT(maxTurn, 0.1f);
    EXPECT_LT(maxTurn, 2.f * glm::length(rig->noiseRotationAmplitude) * 1.5f);
    rig->noiseAmplitudeGain = 0.f;
    step();
    EXPECT_EQ(camObj->transform().position(), rig->rigPosition());
}

// The level's view from above and +x, as the shipped rigs have it after the
// start zoom; the confining area is a room 20 units across the screen (z) and
// 12 up it (x).
struct ConfineCase {
    const char* what;
    vec3 target;
    float fieldOfView;
    vec3 min, max;
    float expectShiftZ;  // along z, across the screen
    float expectShiftX;  // along x, up the screen
};

TEST_F(CameraTest, ConfiningAreaSlidesTheViewOntoTheLevel) {
    const vec3 offset(11, 22, 0);  // straight along x, so the room's axes are the screen's
    const float dist = glm::length(offset);
    const float halfWide45 = dist * std::tan(22.5f * kDeg2Rad) * 0.5625f;  // about 5.7 units
    const ConfineCase cases[] = {
        // Room wider than the view: the view's edge stops at the wall.
        {"near the left wall", vec3(0, 0, -8), 45, vec3(-6, 0, -10), vec3(6, 0, 10), -10 + halfWide45 + 8, 0},
        {"in the middle", vec3(0, 0, 2), 45, vec3(-6, 0, -10), vec3(6, 0, 10), 0, 0},
        // Narrower than the view: it is centred.
        {"narrow room", vec3(0, 0, 3), 45, vec3(-6, 0, 0), vec3(6, 0, 4), -1, 0},
        // Centred even with the target by its wall, further than the reach:
        // he is in view anyway, and the view shows no void beyond the wall.
        {"at the wall of a room that fits", vec3(0, 0, -5), 45, vec3(-6, 0, -5.5f), vec3(6, 0, 5.5f), 5, 0},
        // The target never leaves reach of the centre, however far the area.
        {"area out of reach", vec3(0, 0, 0), 45, vec3(-6, 0, 40), vec3(6, 0, 44), 0.8f * halfWide45, 0},
    };
    for (const ConfineCase& c : cases) {
        rig->confine = true;
        rig->confineMin = c.min;
        rig->confineMax = c.max;
        rig->fieldOfView = c.fieldOfView;
        vec3 shift = rig->confineShift(c.target + offset, c.target);
        EXPECT_NEAR(shift.z, c.expectShiftZ, 0.02f) << c.what;
        EXPECT_NEAR(shift.y, 0.f, 1e-5f) << c.what;
    }
    // The depth of the room (12 units) fits the view up the screen: centred on x.
    rig->confineMin = vec3(-6, 0, -10);
    rig->confineMax = vec3(6, 0, 10);
    vec3 shift = rig->confineShift(vec3(4, 0, 0) + offset, vec3(4, 0, 0));
    EXPECT_NEAR(shift.x, -4.f, 0.02f);
}

// A room too large for the view backs the rig off along its offset just far
// enough for all four floor corners to be on screen; one that fits keeps it.
TEST_F(CameraTest, FitFactorBacksTheRigOffUntilTheWholeAreaIsInView) {
    const vec3 offset(11, 22, 0.1f);
    struct Case {
        const char* what;
        vec3 min, max;
        bool backsOff;
    } cases[] = {
        {"small room", vec3(-3, 0, -2), vec3(3, 0, 2), false},
        {"wide room", vec3(-6, 0, -7), vec3(6, 0, 7), true},
        {"long room", vec3(-14, 0, -3), vec3(6, 0, 3), true},
    };
    for (const Case& c : cases) {
        rig->confine = true;
        rig->confineMin = c.min;
        rig->confineMax = c.max;
        rig->fieldOfView = 45;
        rig->followOffset = offset;
        rig->lookAt = &target->transform();
        rig->fitScale = rig->fitFactor(offset, 45);
        EXPECT_EQ(rig->fitScale > 1.f, c.backsOff) << c.what;
        target->transform().setPosition(0.5f * (c.min + c.max));
        rig->snap();
        step();
        EXPECT_NEAR(glm::distance(rig->rigPosition(), 0.5f * (c.min + c.max) + rig->fitScale * offset), 0.f, 1e-3f)
            << c.what;
        float widest = 0;
        for (float x : {c.min.x, c.max.x})
            for (float z : {c.min.z, c.max.z}) {
                glm::vec4 clip = cam->projection(0.5625f) * cam->view() * glm::vec4(x, 0, z, 1);
                vec2 ndc = vec2(clip) / clip.w;
                widest = std::max({widest, std::fabs(ndc.x), std::fabs(ndc.y)});
            }
        EXPECT_LE(widest, 1.f) << c.what;
        if (c.backsOff) {
            EXPECT_GT(widest, 0.95f) << c.what << ": no further back than needed";
        }
    }
}

TEST_F(CameraTest, ConfinedRigAimsAtTheShiftedPointAndWithoutAreaAtTheTarget) {
    rig->followOffset = vec3(11, 22, 0.1f);
    rig->fieldOfView = 45;
    rig->lookAt = &target->transform();
    target->transform().setPosition(vec3(0, 0, -8));
    step();
    vec3 freeForward = rig->cameraRotation() * vec3(0, 0, 1);
    vec3 freeEye = rig->cameraPosition();
    rig->confine = true;
    rig->confineMin = vec3(-6, 0, -10);
    rig->confineMax = vec3(6, 0, 10);
    step();
    vec3 shift = rig->confineShift(target->transform().position() + rig->followOffset, target->transform().position());
    ASSERT_GT(shift.z, 0.5f);
    EXPECT_NEAR(glm::distance(rig->cameraPosition(), freeEye + shift), 0.f, 1e-3f);
    EXPECT_GT(glm::dot(rig->cameraRotation() * vec3(0, 0, 1), freeForward), 0.9999f);  // moved, not turned
}

TEST_F(CameraTest, HighestPriorityActiveRigIsLive) {
    SceneObject& other = engine->activeScene()->createObject("Close-up");
    auto& close = other.addComponent<VirtualCamera>();
    close.priority = 20;
    close.fieldOfView = 15;
    close.damping = vec3(0);
    engine->activeScene()->activateTree(other);
    step();
    EXPECT_EQ(VirtualCamera::live(), &close);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 15.f);
    other.setActive(false);
    step();
    EXPECT_EQ(VirtualCamera::live(), rig);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 60.f);
}

TEST_F(PresentationTest, SceneFileSetsCameraFields) {
    Scene& s = loadScene("Cam", R"({"objects": [
      {"name": "Player", "position": [1, 0, 2]},
      {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "fieldOfView": 50,
        "nearPlane": 0.3, "farPlane": 120, "background": [0.1, 0.2, 0.3, 1]}]},
      {"name": "CM", "components": [{"type": "VirtualCamera", "fieldOfView": 45, "priority": 11,
        "lookAt": {"ref": "Player"}, "follow": {"ref": "Player"}, "followOffset": [11, 22, 0.1],
        "binding": "world", "damping": [1, 1, 1], "noiseAmplitudeGain": 0, "noiseFrequencyGain": 1.5,
        "noisePositionAmplitude": [0.1, 0.1, 0.1], "noiseRotationAmplitude": [1, 1, 0.5], "noiseFrequency": 3}]}]})");
    auto* v = s.findByName("CM")->getComponent<VirtualCamera>();
    EXPECT_EQ(v->priority, 11);
    EXPECT_EQ(v->followOffset, vec3(11, 22, 0.1f));
    EXPECT_FLOAT_EQ(v->noiseFrequencyGain, 1.5f);
    auto* c = s.findByName("Main Camera")->getComponent<Camera>();
    EXPECT_FLOAT_EQ(c->farPlane, 120.f);
    step();
    EXPECT_NEAR(glm::distance(c->transform().position(), vec3(12, 22, 2.1f)), 0.f, 1e-4);
    EXPECT_FLOAT_EQ(c->fieldOfView, 45.f);
}

}  // namespace
}  // namespace rb::test
