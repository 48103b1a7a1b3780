// The aim rig: after each frame's animation, a rig's constraints turn their
// objects from the rest pose towards the source, as far as the limit allows,
// by their weight, in hierarchy order (a child builds on its parent's aim).
#include "engine/animation/aim_rig.h"

#include <cmath>

#include "engine/core/math.h"
#include "tests/engine/presentation_support.h"

namespace rb::test {
namespace {

class AimRigTest : public PresentationTest {
protected:
    // A character facing +z with an arm (0.5 right) and a held tool on the
    // arm; the source 4 units away, `bearing` degrees to the right.
    void build(float bearingDegrees) {
        Scene& s = emptyScene();
        body = &s.createObject("Body");
        body->addComponent<RigBuilder>();
        arm = &s.createObject("Arm", body);
        arm->transform().setLocalPosition(vec3(0.5f, 1, 0));
        tool = &s.createObject("Tool", arm);
        source = &s.createObject("Source");
        const float a = bearingDegrees * kDeg2Rad;
        source->transform().setPosition(vec3(0.5f, 1, 0) + vec3(std::sin(a), 0, std::cos(a)) * 4.f);
        SceneObject& rig = s.createObject("Rig", body);
        armAim = &s.createObject("ArmAim", &rig).addComponent<MultiAimConstraint>();
        toolAim = &s.createObject("ToolAim", &rig).addComponent<MultiAimConstraint>();
        armAim->constrainedObject = &arm->transform();
        toolAim->constrainedObject = &tool->transform();
        armAim->source = toolAim->source = &source->transform();
        for (SceneObject* o : {body, source}) s.activateTree(*o);
    }
    static float yawOf(const SceneObject* o) {
        vec3 f = o->transform().forward();
        return std::atan2(f.x, f.z) * kRad2Deg;
    }
    SceneObject *body = nullptr, *arm = nullptr, *tool = nullptr, *source = nullptr;
    MultiAimConstraint *armAim = nullptr, *toolAim = nullptr;
};

struct AimCase {
    float bearing, armWeight, armLimit, toolWeight, toolLimit;
    float armYaw, toolYaw;  // expected, degrees
};

class AimRigCases : public AimRigTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(AimRigCases, TurnByWeightWithinTheLimit) {
    const AimCase& c = GetParam();
    build(c.bearing);
    armAim->weight = c.armWeight;
    armAim->maxAngle = c.armLimit;
    toolAim->weight = c.toolWeight;
    toolAim->maxAngle = c.toolLimit;
    step(3);  // solved every frame from the rest pose: no creeping
    EXPECT_NEAR(yawOf(arm), c.armYaw, 0.05f);
    EXPECT_NEAR(yawOf(tool), c.toolYaw, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Cases, AimRigCases,
                         ::testing::Values(
                             // Full weight, no limit: both look at the source.
                             AimCase{30, 1, 180, 1, 180, 30, 30},
                             // The arm leans by a third; the tool takes the rest.
                             AimCase{-45, 1.f / 3.f, 180, 1, 180, -15, -45},
                             // The arm's limit, then the tool's limit on top of it.
                             AimCase{90, 1, 20, 1, 30, 20, 50},
                             // Weight 0: the rest pose.
                             AimCase{60, 0, 180, 0, 180, 0, 0}));

TEST_F(AimRigTest, WithoutASourceOrWithTheRigOffTheRestPoseStays) {
    build(40.f);
    step();
    EXPECT_NEAR(yawOf(tool), 40.f, 0.05f);
    toolAim->source = nullptr;
    armAim->source = nullptr;
    step();
    EXPECT_NEAR(yawOf(tool), 0.f, 0.05f);
    // A switched-off rig leaves the last pose alone.
    toolAim->source = armAim->source = &source->transform();
    body->getComponent<RigBuilder>()->setEnabled(false);
    step();
    EXPECT_NEAR(yawOf(tool), 0.f, 0.05f);
}

TEST_F(AimRigTest, AConstraintWithoutItsObjectIsANullReferenceAndTheOtherConstraintsGoOn) {
    build(40.f);
    // A second character whose rig is whole.
    Scene& s = *engine->activeScene();
    SceneObject& other = s.createObject("Other");
    other.addComponent<RigBuilder>();
    SceneObject& otherTool = s.createObject("Tool", &other);
    auto& otherAim = s.createObject("Aim", &other).addComponent<MultiAimConstraint>();
    otherAim.constrainedObject = &otherTool.transform();
    otherAim.source = &source->transform();
    s.activateTree(other);
    armAim->constrainedObject = nullptr;
    trace.clear();
    step();
    EXPECT_EQ(traced({"\"kind\":\"log\"", "NullReferenceException"}).size(), 1u);
    EXPECT_TRUE(logged("NullReferenceException: MultiAimConstraint.constrainedObject is missing on 'ArmAim' in rig"));
    EXPECT_NEAR(yawOf(tool), 40.f, 0.05f) << "the same rig's tool constraint still aims";
    EXPECT_GT(std::fabs(yawOf(&otherTool)), 1.f) << "the whole rig still aims";
}

}  // namespace
}  // namespace rb::test
