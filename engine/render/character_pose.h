#pragma once
// The procedural character: a figure of simple parts (torso, head, two arms
// with hands, two legs) posed from the Animator's state. A state's "motion"
// is one of the engine's motions (rb::Motion, checked when its controller is
// loaded; the state's own name plays no part) with numeric parameters:
//
//   idle     breathing; "breath" scales the chest's rise (1)
//   run      "rate" stride cycles per second (1.6), "lean" degrees (12)
//   aim      arms forward for a gun (a pistol unless "hold" says otherwise)
//   carry    furniture held over the head; "moving" 1 runs, 0 stands
//   swing    an attack over the state's duration: "overhead" 0 side swing
//            (bat), 1 overhead smash (furniture); "impact" fraction of the
//            duration at which the blow lands (0.5), "arc" degrees (170)
//   stumble  knocked back and recovering over the duration; "lean" (28)
//   dance    arms up, hips swaying; "rate" beats per second (2), "bounce" (1)
//
// "hold" (a Grip) shapes the arms in idle, run, aim and carry: what the hands
// hold is the game's business, how the arms hold it the engine's. "style"
// (= "overhead") picks the swing. docs/animation.md has the tables.
#include <array>
#include <cstdint>

#include "engine/core/math_types.h"

namespace rb {

struct AnimMotion;

// How the arms hold something: the values of a motion's "hold" parameter.
enum class Grip : int {
    Free = 0,       // arms swing free
    Pistol = 1,     // right arm out in front, the gun level
    Rifle = 2,      // both hands on it, the gun level
    Furniture = 3,  // both arms up, the piece over the head
    Bat = 4,        // right fist forward, the bat over the shoulder
};

// The swings of the "swing" motion: the values of "style" (or "overhead").
enum class SwingStyle : int { Side = 0, Overhead = 1 };

// Joint angles in degrees (and a few offsets) of one moment of a motion.
struct JointAngles {
    float bob = 0;                        // root lift, fraction of the height
    float lean = 0, twist = 0, sway = 0;  // torso: forward pitch, yaw to the right, roll
    float headPitch = 0, headYaw = 0;
    float armPitch[2] = {0, 0};  // 0 left, 1 right: forward raise (90 = pointing ahead)
    float armYaw[2] = {0, 0};    // sweep towards the right (+x)
    float armRoll[2] = {8, 8};   // outwards raise
    float legPitch[2] = {0, 0};  // forward swing
    float breath = 0;            // chest scale, fraction
    // 1: the right palm holds a gun level and straight ahead of the body
    // whatever the arm does, so shots leave along the character's facing.
    float levelHand = 0;
};

JointAngles blendAngles(const JointAngles& a, const JointAngles& b, float wb);

// The angles of `motion` at `time` seconds into a state of `duration` seconds.
JointAngles motionAngles(const AnimMotion& motion, float time, float duration);

enum class BodyPart : uint8_t { Torso, Head, ArmL, ArmR, HandL, HandR, LegL, LegR, Count };

// What a figure wears on its head: the values of CharacterModel's "hat".
enum class Hat : uint8_t { None, Cap, Beanie, TopHat, Crown, Band };

// The pieces of a hat, in the head's own frame (CharacterPose::head: the
// head's centre, a 1.8 unit figure's sizes, +y up, +z the face's way).
struct HatPiece {
    glm::mat4 model{1.f};  // unit shape to head space
    uint8_t shape = 0;     // Primitive value
};
// Up to six pieces; returns how many it wrote.
int hatPieces(Hat hat, HatPiece (&out)[6]);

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
    // The head's centre, scaled as a 1.8 unit figure is to this one: a hat's frame.
    glm::mat4 head{1.f};
};

// Lengths of the limbs as diameters (the capsules are drawn with this shape).
constexpr float kLimbCapsuleLength = 4.f;

// Places the parts for a figure `height` units tall.
CharacterPose buildPose(const JointAngles& j, float height);

}  // namespace rb
