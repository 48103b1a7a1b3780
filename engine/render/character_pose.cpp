#include "engine/render/character_pose.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/animator_controller.h"
#include "engine/core/math.h"
#include "engine/render/primitives.h"

namespace rb {

namespace {

constexpr float kTau = 6.2831853f;

// Eases in and out with no slope at either end: 0.25 gives about 0.156, 0.5 gives 0.5.
float smooth(float t) {
    t = std::clamp(t, 0.f, 1.f);
    return t * t * (3 - 2 * t);
}
float lerpf(float a, float b, float t) { return a + (b - a) * t; }

// Piecewise ease through keys (t, value), t ascending in 0..1.
template <size_t N>
float keys(const std::array<std::pair<float, float>, N>& k, float t) {
    if (t <= k[0].first) return k[0].second;
    // Reaching key i means t is past key i - 1, so the divisor below is above zero. With keys (0,
    // 0), (0.2, 1) and (1, 0), t = 0.1 is halfway to the second key and gives 0.5.
    for (size_t i = 1; i < N; ++i)
        if (t <= k[i].first)
            return lerpf(k[i - 1].second, k[i].second, smooth((t - k[i - 1].first) / (k[i].first - k[i - 1].first)));
    return k[N - 1].second;
}

// What the legs and body do, and what the arms hold: the carry motion is
// the idle or run body with furniture in the hands.
struct Resolved {
    enum Body { Idle, Run, Aim, Swing, Stumble, Dance } body = Idle;
    Grip grip = Grip::Free;
    SwingStyle style = SwingStyle::Side;
};

Resolved resolve(const AnimMotion& m) {
    // Loaded controllers only name motions; an AnimMotion made in code with
    // another word stands idle.
    Motion motion = Motion::Idle;
    motionFromName(m.name, motion);
    Resolved r;
    switch (motion) {
        case Motion::Idle: r.body = Resolved::Idle; break;
        case Motion::Run: r.body = Resolved::Run; break;
        case Motion::Aim:
            r.body = Resolved::Aim;
            r.grip = Grip::Pistol;
            break;
        case Motion::Carry:
            r.body = m.param("moving", 0.f) > 0.5f ? Resolved::Run : Resolved::Idle;
            r.grip = Grip::Furniture;
            break;
        case Motion::Swing: r.body = Resolved::Swing; break;
        case Motion::Stumble: r.body = Resolved::Stumble; break;
        case Motion::Dance: r.body = Resolved::Dance; break;
    }
    // A parameter may hold any float a file gives it; one no int holds
    // (3e38) is no value at all, rather than a conversion out of range.
    auto whole = [](float v, int fallback) { return v > -2147483648.f && v < 2147483648.f ? int(v) : fallback; };
    r.grip = Grip(whole(m.param("hold", float(int(r.grip))), int(r.grip)));
    r.style = SwingStyle(whole(m.param("style", m.param("overhead", float(int(r.style)))), int(r.style)));
    return r;
}

// Upper body for a held object, over whatever the legs do.
void applyGrip(JointAngles& j, Grip grip, float t) {
    // Only the joints named in a case are overwritten, so callers set the body's angles first. A
    // pistol or bat leaves the left arm to the body's motion, while a rifle or furniture takes
    // both arms.
    switch (grip) {
        case Grip::Pistol:  // right arm out in front, a little below the shoulder
            j.armPitch[1] = 68;
            j.armRoll[1] = 0;
            j.armYaw[1] = -4;
            j.levelHand = 1;
            break;
        case Grip::Rifle:  // both hands on it, the left reaching under the barrel
            j.armPitch[1] = 62;
            j.armRoll[1] = 0;
            j.armYaw[1] = -8;
            j.armPitch[0] = 60;
            j.armRoll[0] = 0;
            j.armYaw[0] = 30;
            j.levelHand = 1;
            break;
        case Grip::Furniture:  // over the head
            // A pitch of 180 is straight up; this rocks between 162 and 168, once every 2 units of
            // time.
            j.armPitch[0] = j.armPitch[1] = 165 + 3 * std::sin(t * kTau * 0.5f);
            j.armRoll[0] = j.armRoll[1] = 14;
            j.armYaw[0] = j.armYaw[1] = 0;
            break;
        case Grip::Bat:  // the right fist a little forward, the bat up over the shoulder
            j.armPitch[1] = 35;
            j.armRoll[1] = 12;
            j.armYaw[1] = -10;
            break;
        case Grip::Free:
        default: break;
    }
}

}  // namespace

// Mixes linearly, with wb = 0 giving a and 1 giving b: 38 and -10 at 0.25 give 26. A joint added
// to JointAngles must be added here too, or it drops to its default value during blends.
JointAngles blendAngles(const JointAngles& a, const JointAngles& b, float wb) {
    auto mix = [wb](float x, float y) { return x + (y - x) * wb; };
    JointAngles o;
    o.bob = mix(a.bob, b.bob);
    o.lean = mix(a.lean, b.lean);
    o.twist = mix(a.twist, b.twist);
    o.sway = mix(a.sway, b.sway);
    o.headPitch = mix(a.headPitch, b.headPitch);
    o.headYaw = mix(a.headYaw, b.headYaw);
    o.breath = mix(a.breath, b.breath);
    o.levelHand = mix(a.levelHand, b.levelHand);
    for (int s = 0; s < 2; ++s) {
        o.armPitch[s] = mix(a.armPitch[s], b.armPitch[s]);
        o.armYaw[s] = mix(a.armYaw[s], b.armYaw[s]);
        o.armRoll[s] = mix(a.armRoll[s], b.armRoll[s]);
        o.legPitch[s] = mix(a.legPitch[s], b.legPitch[s]);
    }
    return o;
}

JointAngles motionAngles(const AnimMotion& motion, float time, float duration) {
    Resolved r = resolve(motion);
    JointAngles j;
    // Swing and Stumble are shaped by this 0..1 phase; the other bodies cycle on the raw time. A
    // duration of zero counts as finished.
    float phase = duration > 0 ? std::clamp(time / duration, 0.f, 1.f) : 1.f;
    switch (r.body) {
        case Resolved::Idle: {
            float b = std::sin(time * kTau / 3.f);
            j.breath = 0.025f * b * motion.param("breath", 1.f);
            j.bob = 0.004f * b;
            j.armRoll[0] = j.armRoll[1] = 7 + 2 * b;
            j.armPitch[0] = j.armPitch[1] = 4;
            j.headPitch = 2 * b;
            applyGrip(j, r.grip, time);
            break;
        }
        case Resolved::Run: {
            float rate = motion.param("rate", 1.6f);
            // rate is full strides per unit of time, so 1.6 repeats every 0.625.
            float s = std::sin(time * kTau * rate);
            j.legPitch[0] = 38 * s;
            j.legPitch[1] = -38 * s;
            // Each arm swings against the leg on its own side: at s = 1 the left leg is at 38
            // while the left arm is at -24 and the right at 44.
            j.armPitch[0] = -34 * s + 10;
            j.armPitch[1] = 34 * s + 10;
            j.armRoll[0] = j.armRoll[1] = 10;
            j.lean = motion.param("lean", 12.f);
            // The body is highest as the legs pass each other and lowest at full stride, twice per
            // cycle.
            j.bob = 0.03f * std::abs(std::cos(time * kTau * rate));
            j.twist = 6 * s;
            // Applied after the arm swing so that the grip replaces it.
            applyGrip(j, r.grip, time);
            if (r.grip == Grip::Pistol || r.grip == Grip::Rifle) j.twist *= 0.3f;  // aiming steadies the shoulders
            break;
        }
        case Resolved::Aim: {
            float b = std::sin(time * kTau / 3.f);
            j.breath = 0.02f * b;
            j.legPitch[0] = 6;
            j.legPitch[1] = -6;
            // The comparison relies on the order of Grip: values below Pistol are replaced by
            // Pistol.
            applyGrip(j, int(r.grip) < int(Grip::Pistol) ? Grip::Pistol : r.grip, time);  // a gun at least
            // Added after the grip has set the arm, so a pistol arm drifts between 66.5 and 69.5.
            j.armPitch[1] += 1.5f * b;
            break;
        }
        case Resolved::Swing: {
            // The clamp keeps the impact key off both ends of the swing, so the wind-up key before
            // it falls after 0.
            float impact = std::clamp(motion.param("impact", 0.5f), 0.1f, 0.9f);
            // With the defaults, impact 0.5 and arc 170, the side swing's yaw is 93.5 at phase
            // 0.3, -17 at 0.5 and -76.5 at 0.65.
            float arc = motion.param("arc", 170.f);
            if (r.style == SwingStyle::Side) {
                // Wind up to the right, sweep across at the impact, follow through.
                std::array<std::pair<float, float>, 5> yaw{{{0, 0},
                                                            {impact * 0.6f, arc * 0.55f},
                                                            {impact, -arc * 0.1f},
                                                            {impact + 0.15f, -arc * 0.45f},
                                                            {1, 0}}};
                j.armPitch[1] =
                    keys(std::array<std::pair<float, float>, 3>{{{0, 20}, {impact * 0.6f, 85}, {1, 30}}}, phase);
                j.armYaw[1] = keys(yaw, phase);
                j.armRoll[1] = 0;
                // The shoulders follow at about a third of the arm's yaw, so the wind-up and the
                // sweep turn the whole upper body.
                j.twist = j.armYaw[1] * 0.35f;
                j.armPitch[0] = 20;
                j.armRoll[0] = 25;
                j.legPitch[0] = 14;
                j.legPitch[1] = -10;
            } else {
                // Raise the piece behind the head and bring it down in front.
                std::array<std::pair<float, float>, 4> pitch{{{0, 160}, {impact * 0.7f, 195}, {impact, 70}, {1, 150}}};
                // At the default impact the arms reach 195, past vertical and behind the head, at
                // phase 0.35, then drop to 70 at 0.5. The lean below uses the same key times, so
                // the body tips back and then forward with them.
                j.armPitch[0] = j.armPitch[1] = keys(pitch, phase);
                j.armRoll[0] = j.armRoll[1] = 12;
                j.lean =
                    keys(std::array<std::pair<float, float>, 4>{{{0, 0}, {impact * 0.7f, -10}, {impact, 25}, {1, 0}}},
                         phase);
                j.legPitch[0] = 16;
                j.legPitch[1] = -8;
            }
            break;
        }
        case Resolved::Stumble: {
            // Rises to 1 at a fifth of the motion and eases back to 0 at its end. The joints below
            // scale with it, so the stumble starts and ends near upright.
            float back = keys(std::array<std::pair<float, float>, 3>{{{0, 0}, {0.2f, 1}, {1, 0}}}, phase);
            float flail = std::sin(time * kTau * 3.f);
            j.lean = -motion.param("lean", 28.f) * back;
            j.headPitch = -20 * back;
            // The flail has opposite signs on the two arms: at back = 1 and flail = 1 they spread
            // to 85 and 55.
            j.armRoll[0] = 10 + 60 * back + 15 * flail * back;
            j.armRoll[1] = 10 + 60 * back - 15 * flail * back;
            j.armPitch[0] = j.armPitch[1] = 30 * back;
            j.legPitch[0] = -20 * back;
            j.legPitch[1] = 10 * back;
            j.bob = -0.03f * back;
            break;
        }
        case Resolved::Dance: {
            float rate = motion.param("rate", 2.f);
            float s = std::sin(time * kTau * rate * 0.5f);
            // Being the absolute value of s, this peaks twice per sway. At rate 2 that is two hops
            // and one full sway per unit of time, with the twist below at half the sway's speed.
            float hop = std::abs(std::sin(time * kTau * rate * 0.5f));
            j.bob = 0.04f * hop * motion.param("bounce", 1.f);
            j.sway = 12 * s;
            j.twist = 15 * std::sin(time * kTau * rate * 0.25f);
            j.armPitch[0] = 150 + 20 * s;
            j.armPitch[1] = 150 - 20 * s;
            j.armRoll[0] = j.armRoll[1] = 30;
            j.legPitch[0] = 15 * s;
            j.legPitch[1] = -15 * s;
            j.headYaw = 15 * s;
            break;
        }
    }
    return j;
}

CharacterPose buildPose(const JointAngles& j, float height) {
    using glm::mat4;
    const float k = height / 1.8f;  // proportions of a 1.8 unit figure
    auto rx = [](float d) { return glm::rotate(mat4(1.f), d * kDeg2Rad, vec3(1, 0, 0)); };
    auto ry = [](float d) { return glm::rotate(mat4(1.f), d * kDeg2Rad, vec3(0, 1, 0)); };
    auto rz = [](float d) { return glm::rotate(mat4(1.f), d * kDeg2Rad, vec3(0, 0, 1)); };
    auto tr = [](vec3 p) { return glm::translate(mat4(1.f), p); };
    auto sc = [](vec3 s) { return glm::scale(mat4(1.f), s); };

    CharacterPose pose;
    auto set = [&](BodyPart p, const mat4& m, Primitive shape, uint8_t colour) {
        pose.parts[size_t(p)] = {m, uint8_t(shape), colour};
    };

    const float hipY = 0.86f * k, legLen = 0.84f * k, legD = legLen / kLimbCapsuleLength * 1.15f;
    const float armLen = 0.64f * k, armD = armLen / kLimbCapsuleLength;
    mat4 root = tr(vec3(0, j.bob * height, 0));

    // Legs hang from the hips; a forward swing turns the foot towards +z.
    for (int s = 0; s < 2; ++s) {
        float side = s == 0 ? -1.f : 1.f;
        mat4 hip = root * tr(vec3(0.12f * k * side, hipY, 0)) * rx(-j.legPitch[s]);
        set(s == 0 ? BodyPart::LegL : BodyPart::LegR,
            hip * tr(vec3(0, -legLen * 0.5f + legD * 0.25f, 0)) *
                sc(vec3(legD, legLen / kLimbCapsuleLength, legD * 1.1f)),
            Primitive::Capsule, 2);
    }

    // The torso turns about the hips; head and arms ride on it.
    mat4 torso = root * tr(vec3(0, hipY, 0)) * ry(j.twist) * rx(j.lean) * rz(-j.sway);
    float chest = 1.f + j.breath;
    set(BodyPart::Torso, torso * tr(vec3(0, 0.33f * k, 0)) * sc(vec3(0.48f * k * chest, 0.66f * k, 0.3f * k * chest)),
        Primitive::Box, 0);
    mat4 neck = torso * tr(vec3(0, 0.66f * k, 0)) * ry(j.headYaw) * rx(j.headPitch);  // + nods forward
    pose.head = neck * tr(vec3(0, 0.24f * k, 0.01f * k)) * sc(vec3(k));
    set(BodyPart::Head, pose.head * sc(vec3(0.44f)), Primitive::Sphere, 1);

    for (int s = 0; s < 2; ++s) {
        float side = s == 0 ? -1.f : 1.f;
        // Arm hangs along -y; raise forward (pitch), sweep right (yaw), spread (roll).
        mat4 shoulder = torso * tr(vec3(0.3f * k * side, 0.6f * k, 0)) * ry(j.armYaw[s]) * rx(-j.armPitch[s]) *
                        rz(j.armRoll[s] * side);
        set(s == 0 ? BodyPart::ArmL : BodyPart::ArmR,
            shoulder * tr(vec3(0, -armLen * 0.5f, 0)) * sc(vec3(armD, armLen / kLimbCapsuleLength, armD)),
            Primitive::Capsule, 0);
        mat4 palm = shoulder * tr(vec3(0, -armLen, 0));
        set(s == 0 ? BodyPart::HandL : BodyPart::HandR, palm * sc(vec3(0.15f * k)), Primitive::Sphere, 1);
        // Held objects point along the arm (local -y) with their up on the arm's +z.
        mat4 grip = palm * rx(90);
        if (s == 1 && j.levelHand > 0.f) {
            // A gun is held level and straight ahead (only the body's own yaw).
            quat along = glm::quat_cast(glm::mat3(grip)), level = glm::angleAxis(0.f, vec3(0, 1, 0));
            quat q = glm::slerp(along, level, std::clamp(j.levelHand, 0.f, 1.f));
            grip = tr(vec3(grip[3])) * glm::mat4_cast(q);
        }
        (s == 0 ? pose.handL : pose.handR) = grip;
    }
    return pose;
}

int hatPieces(Hat hat, HatPiece (&out)[6]) {
    using glm::mat4;
    auto tr = [](vec3 p) { return glm::translate(mat4(1.f), p); };
    auto sc = [](vec3 s) { return glm::scale(mat4(1.f), s); };
    int n = 0;
    auto add = [&](vec3 at, vec3 size, Primitive shape) { out[n++] = {tr(at) * sc(size), uint8_t(shape)}; };
    // The head is a sphere of radius 0.22 about the origin.
    switch (hat) {
        case Hat::None: break;
        case Hat::Cap:
            add(vec3(0, 0.07f, -0.01f), vec3(0.47f, 0.3f, 0.47f), Primitive::Sphere);  // the crown over the top
            add(vec3(0, 0.1f, 0.2f), vec3(0.24f, 0.025f, 0.14f), Primitive::Box);    // the peak, over the face
            break;
        case Hat::Beanie:
            add(vec3(0, 0.09f, 0), vec3(0.48f, 0.36f, 0.48f), Primitive::Sphere);
            add(vec3(0, 0.04f, 0), vec3(0.47f, 0.08f, 0.47f), Primitive::Cylinder);  // the turned-up rim
            add(vec3(0, 0.3f, 0), vec3(0.13f), Primitive::Sphere);                   // the bobble
            break;
        case Hat::TopHat:
            add(vec3(0, 0.17f, 0), vec3(0.6f, 0.03f, 0.6f), Primitive::Cylinder);  // the brim
            add(vec3(0, 0.36f, 0), vec3(0.36f, 0.38f, 0.36f), Primitive::Cylinder);
            break;
        case Hat::Crown:
            add(vec3(0, 0.2f, 0), vec3(0.34f, 0.1f, 0.34f), Primitive::Cylinder);
            for (int i = 0; i < 5; ++i) {  // the points, round the rim
                const float a = float(i) * 1.2566371f;
                add(vec3(0.14f * std::sin(a), 0.28f, 0.14f * std::cos(a)), vec3(0.055f, 0.08f, 0.055f), Primitive::Sphere);
            }
            break;
        case Hat::Band:
            add(vec3(0, 0.07f, 0), vec3(0.47f, 0.07f, 0.47f), Primitive::Cylinder);
            add(vec3(0, 0.07f, -0.25f), vec3(0.06f, 0.12f, 0.08f), Primitive::Box);  // the knot at the back
            break;
    }
    return n;
}

}  // namespace rb
