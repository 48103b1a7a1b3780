// The figure's pose comes from the controller asset alone: a state's
// "motion" (one of the engine's motions) and its params, whatever the state
// is called. A word that is not a motion, a game's state name included, is
// refused when the controller loads, naming the file, the state and the field.
#include <nlohmann/json.hpp>

#include "engine/animation/animator.h"
#include "engine/render/character_model.h"
#include "engine/render/character_pose.h"
#include "engine/scene/content.h"
#include "engine/scene/load_context.h"
#include "tests/engine/presentation_support.h"

namespace rb::test {
namespace {

// State names that are no game's words (and one that is, shown as idle).
const char* kPoses = R"({
  "type": "AnimatorController", "defaultState": "lounge",
  "states": [
    {"name": "lounge", "duration": 1.0},
    {"name": "flourish", "duration": 0.8, "loop": false, "next": "lounge", "motion": "swing", "params": {"arc": 100}},
    {"name": "smash", "duration": 1.0, "loop": false, "motion": "swing", "params": {"overhead": 1, "hold": 3}},
    {"name": "wattack", "duration": 0.6, "motion": "idle"},
    {"name": "strut", "duration": 0.6, "motion": "run", "params": {"hold": 2}},
    {"name": "sneak", "duration": 0.6, "motion": "run", "params": {"hold": 1}},
    {"name": "lug", "duration": 0.7, "motion": "carry", "params": {"moving": 1}},
    {"name": "ponder", "duration": 1.2, "motion": "idle", "params": {"hold": 3}},
    {"name": "batidle", "duration": 1.2, "motion": "idle", "params": {"hold": 4}},
    {"name": "sight", "duration": 1.2, "motion": "aim"}
  ],
  "transitions": [{"trigger": "go", "state": "flourish"}]
})";

std::shared_ptr<AnimatorController> poses() {
    return AnimatorController::fromJson(nlohmann::json::parse(kPoses), "poses.json");
}

JointAngles angles(const AnimatorController& c, const char* state, float time) {
    int s = c.stateIndex(state);
    EXPECT_GE(s, 0) << state;
    const AnimState& st = c.states[size_t(s)];
    return motionAngles(st.motion, time, st.duration);
}

void expectSame(const JointAngles& a, const JointAngles& b) {
    EXPECT_FLOAT_EQ(a.bob, b.bob);
    EXPECT_FLOAT_EQ(a.lean, b.lean);
    EXPECT_FLOAT_EQ(a.twist, b.twist);
    EXPECT_FLOAT_EQ(a.sway, b.sway);
    EXPECT_FLOAT_EQ(a.headPitch, b.headPitch);
    EXPECT_FLOAT_EQ(a.headYaw, b.headYaw);
    EXPECT_FLOAT_EQ(a.breath, b.breath);
    EXPECT_FLOAT_EQ(a.levelHand, b.levelHand);
    for (int s = 0; s < 2; ++s) {
        EXPECT_FLOAT_EQ(a.armPitch[s], b.armPitch[s]) << s;
        EXPECT_FLOAT_EQ(a.armYaw[s], b.armYaw[s]) << s;
        EXPECT_FLOAT_EQ(a.armRoll[s], b.armRoll[s]) << s;
        EXPECT_FLOAT_EQ(a.legPitch[s], b.legPitch[s]) << s;
    }
}

JointAngles idleAt(float time) { return motionAngles(AnimMotion{}, time, 1.f); }

TEST(CharacterPose, AStateOfAnyNamePosesAsItsMotion) {
    auto c = poses();
    // A side swing of arc 100 over 0.8 s, impact at half: wound up to the right
    // at 0.6 of the impact, the arm raised to 85 degrees.
    JointAngles windUp = angles(*c, "flourish", 0.8f * 0.5f * 0.6f);
    EXPECT_FLOAT_EQ(windUp.armPitch[1], 85.f);
    EXPECT_FLOAT_EQ(windUp.armYaw[1], 55.f);
    EXPECT_FLOAT_EQ(windUp.twist, 55.f * 0.35f);
    EXPECT_FLOAT_EQ(angles(*c, "flourish", 0.f).armPitch[1], 20.f);
    // "overhead" 1: both arms raised behind the head, then brought down.
    JointAngles raised = angles(*c, "smash", 0.5f * 0.7f);
    EXPECT_FLOAT_EQ(raised.armPitch[0], 195.f);
    EXPECT_FLOAT_EQ(raised.armPitch[1], 195.f);
    EXPECT_FLOAT_EQ(raised.lean, -10.f);
    // A game's swing name with "motion": "idle" stands idle; so does a state
    // without a motion.
    for (float t : {0.f, 0.3f, 0.55f}) {
        expectSame(angles(*c, "wattack", t), idleAt(t));
        expectSame(angles(*c, "lounge", t), idleAt(t));
    }
}

TEST(CharacterPose, TheHoldParamShapesTheArms) {
    auto c = poses();
    // The rifle grip (hold 2) in a run: both hands on it, the gun level.
    JointAngles rifle = angles(*c, "strut", 0.2f);
    EXPECT_FLOAT_EQ(rifle.armPitch[0], 60.f);
    EXPECT_FLOAT_EQ(rifle.armYaw[0], 30.f);
    EXPECT_FLOAT_EQ(rifle.armPitch[1], 62.f);
    EXPECT_FLOAT_EQ(rifle.levelHand, 1.f);
    EXPECT_NE(rifle.legPitch[0], 0.f);  // still running
    // "hold" 1 given directly: the pistol grip.
    JointAngles pistol = angles(*c, "sneak", 0.2f);
    EXPECT_FLOAT_EQ(pistol.armPitch[1], 68.f);
    EXPECT_FLOAT_EQ(pistol.levelHand, 1.f);
    // The furniture grip (hold 3): both arms over the head.
    JointAngles pot = angles(*c, "ponder", 0.f);
    EXPECT_FLOAT_EQ(pot.armPitch[0], 165.f);
    EXPECT_FLOAT_EQ(pot.armRoll[1], 14.f);
    EXPECT_FLOAT_EQ(pot.levelHand, 0.f);
    // The bat grip (hold 4): the right fist forward.
    EXPECT_FLOAT_EQ(angles(*c, "batidle", 0.f).armPitch[1], 35.f);
    // Carry, moving: running legs under furniture held high.
    JointAngles lug = angles(*c, "lug", 0.1f);
    EXPECT_NE(lug.legPitch[0], 0.f);
    EXPECT_GT(lug.armPitch[0], 160.f);
    // Aim without a grip: a pistol.
    EXPECT_FLOAT_EQ(angles(*c, "sight", 0.f).armPitch[1], 68.f);
}

// Params beyond any int (a file may give any float) count as not given.
TEST(CharacterPose, ParamsNoIntHoldsAreLeftOut) {
    for (float huge : {3e38f, -3e38f, 2147483648.f}) {
        AnimMotion run;
        run.name = "run";
        AnimMotion wild = run;
        wild.params = {{"hold", huge}, {"style", huge}};
        expectSame(motionAngles(wild, 0.2f, 0.6f), motionAngles(run, 0.2f, 0.6f));
    }
}

TEST(CharacterPose, MotionNamesAreTheEnginesOwn) {
    for (const char* name : {"idle", "run", "aim", "carry", "swing", "stumble", "dance"}) {
        Motion m = Motion::Dance;
        ASSERT_TRUE(motionFromName(name, m)) << name;
        EXPECT_STREQ(motionName(m), name);
    }
    for (const char* word : {"running", "raim", "wattack", "pattack", "crun", "cidle", "Idle", ""}) {
        Motion m = Motion::Swing;
        EXPECT_FALSE(motionFromName(word, m)) << word;
        EXPECT_EQ(m, Motion::Swing) << word;
    }
}

class CharacterPoseContent : public PresentationTest {};

TEST_F(CharacterPoseContent, AnUnknownMotionIsRefusedNamingFileStateAndField) {
    for (const char* word : {"moonwalk", "raim"}) {
        write("poses_bad.json", std::string(R"({"type": "AnimatorController", "states": [
            {"name": "lounge", "motion": "idle"}, {"name": "glide", "motion": ")") +
                                    word + R"("}]})");
        try {
            engine->content().load<AnimatorController>("poses_bad.json");
            FAIL() << "loaded " << word;
        } catch (const LoadError& e) {
            std::string m = e.what();
            for (const std::string& part :
                 {std::string("poses_bad.json"), std::string("states[1]"), std::string("state 'glide'"),
                  std::string("\"motion\""), std::string("'") + word + "'", std::string("idle, run, aim")})
                EXPECT_NE(m.find(part), std::string::npos) << part << " in: " << m;
        }
    }
}

TEST_F(CharacterPoseContent, AFigureInASceneIsPosedFromItsControllersMotion) {
    write("poses.json", kPoses);
    Scene& s = loadScene("Poses", R"({"objects": [{"name": "Figure", "components": [
        {"type": "Animator", "controller": {"asset": "poses.json"}},
        {"type": "CharacterModel", "height": 2.0}]}]})");
    SceneObject* fig = s.findByName("Figure");
    auto* anim = fig->getComponent<Animator>();
    auto* model = fig->getComponent<CharacterModel>();
    anim->setTrigger("go");
    runSeconds(0.2);
    ASSERT_EQ(anim->currentState(), "flourish");
    model->refreshPose();
    const AnimState& st = *anim->state();
    CharacterPose expected = buildPose(motionAngles(st.motion, anim->stateTime(), st.duration), 2.f);
    CharacterPose idle = buildPose(idleAt(anim->stateTime()), 2.f);
    const glm::mat4& arm = model->pose().parts[size_t(BodyPart::ArmR)].model;
    for (int a = 0; a < 4; ++a)
        for (int b = 0; b < 4; ++b) EXPECT_FLOAT_EQ(arm[a][b], expected.parts[size_t(BodyPart::ArmR)].model[a][b]);
    EXPECT_NE(arm, idle.parts[size_t(BodyPart::ArmR)].model);  // swinging, not standing
}

}  // namespace
}  // namespace rb::test
