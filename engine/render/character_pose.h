#pragma once
// The procedural character: a figure of simple parts (torso, head, two arms
// with hands, two legs) posed from the Animator's state. A state names a
// motion (its "motion", or else the state name) with numeric parameters:
//
//   idle     breathing; "hold" as below
//   run      "rate" stride cycles per second (1.6), "lean" degrees (12); "hold"
//   aim      arms forward: "hold" 1 one hand (pistol), 2 both hands (rifle)
//   swing    an attack over the state's duration: "style" 0 side swing (bat),
//            1 overhead smash (furniture); "impact" fraction of the duration at
//            which the blow lands (0.45), "arc" degrees of the sweep (170)
//   stumble  knocked back and recovering over the duration
//   dance    arms up, hips swaying; "rate" beats per second (2)
//
// "hold" shapes the arms while idling or running: 0 free, 1 pistol, 2 rifle,
// 3 furniture carried over the head. The game's own state names are read as
// these motions too ("running" run, "pistolrun" run hold 1, "pistolidle" aim
// hold 1, "rrun" run hold 2, "raim" aim hold 2, "crun" run hold 3, "cidle"
// idle hold 3, "wattack" swing style 0, "cattack"/"lattack"/"pattack" swing
// style 1), so a controller works without naming motions.
#include <array>
#include <cstdint>

#include "engine/core/math.h"

namespace rb {

struct AnimMotion;

// Joint angles in degrees (and a few offsets) of one moment of a motion.
struct JointAngles {
    float bob = 0;                 // root lift, fraction of the height
    float lean = 0, twist = 0, sway = 0;  // torso: forward pitch, yaw to the right, roll
    float headPitch = 0, headYaw = 0;
    float armPitch[2] = {0, 0};    // 0 left, 1 right: forward raise (90 = pointing ahead)
    float armYaw[2] = {0, 0};      // sweep towards the right (+x)
    float armRoll[2] = {8, 8};     // outwards raise
    float legPitch[2] = {0, 0};    // forward swing
    float breath = 0;              // chest scale, fraction
};

JointAngles blendAngles(const JointAngles& a, const JointAngles& b, float wb);

// The angles of `motion` at `time` seconds into a state of `duration` seconds.
JointAngles motionAngles(const AnimMotion& motion, float time, float duration);

enum class BodyPart : uint8_t { Torso, Head, ArmL, ArmR, HandL, HandR, LegL, LegR, Count };

struct CharacterPose {
    struct Part {
        glm::mat4 model{1.f};  // unit shape to character space (feet at y = 0, facing +z)
        uint8_t shape = 0;     // Primitive value: box, sphere or capsule
        uint8_t colour = 0;    // 0 body, 1 skin, 2 legs
    };
    std::array<Part, size_t(BodyPart::Count)> parts;
    // Frames of the palms: objects held in a hand use them as their parent
    // pose (+z along the arm, +y the back of the hand).
    glm::mat4 handR{1.f}, handL{1.f};
};

// Lengths of the limbs as diameters (the capsules are drawn with this shape).
constexpr float kLimbCapsuleLength = 4.f;

// Places the parts for a figure `height` units tall.
CharacterPose buildPose(const JointAngles& j, float height);

}  // namespace rb
