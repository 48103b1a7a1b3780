/*
 * Builds, blends and converts rotations, taking and giving angles in degrees while computing in
 * radians. Near-zero vectors and parallel directions get branches of their own where a division or
 * cross product would break down. fromEuler() and toEuler() rely on the same y * x * z order and
 * must change together.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace rb {

quat identityQuat() { return quat(1, 0, 0, 0); }

quat lookRotation(vec3 forward, vec3 up) {
    float len = glm::length(forward);
    if (len < 1e-6f) return identityQuat();
    vec3 f = forward / len;
    // With up +y and forward +z this gives +x, the right axis; swapped operands would turn the
    // basis upside down.
    vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Looking straight up or down: pick any right axis perpendicular to f.
        r = glm::cross(vec3(0, 0, 1), f);
        // Reached when forward and up both lie along z, where the axis tried before is parallel
        // too.
        if (glm::length(r) < 1e-6f) r = glm::cross(vec3(1, 0, 0), f);
    }
    r = glm::normalize(r);
    vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

quat nlerp(quat a, quat b, float t) {
    t = clamp01(t);
    // b and -b are the same rotation; the sign with a non-negative dot product lies on the shorter
    // arc.
    if (glm::dot(a, b) < 0.f) b = -b;
    quat q(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
    float n = glm::length(q);
    return n > 1e-9f ? q / n : identityQuat();
}

// The axis may have any length but zero, which cannot be normalised.
quat angleAxis(float degrees, vec3 axis) { return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis)); }

quat fromEuler(vec3 d) { return angleAxis(d.y, {0, 1, 0}) * angleAxis(d.x, {1, 0, 0}) * angleAxis(d.z, {0, 0, 1}); }

static float wrap360(float a) {
    // fmod keeps the sign, so -90 stays -90 and becomes 270 below.
    a = std::fmod(a, 360.f);
    if (a < 0) a += 360.f;
    // Also catches a tiny negative angle that rounds to 360 when 360 is added.
    if (a >= 359.9995f) a = 0.f;
    return a;
}

vec3 toEuler(quat q) {
    // Inverse of y * x * z: read the rotation matrix.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]; forward column is m[2], up column m[1].
    float sx = -m[2][1];
    // Rounding can push the sine just past 1, where asin gives NaN.
    sx = std::clamp(sx, -1.f, 1.f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Within about a degree of straight up or down, y and z turn about the same axis, so z is
        // set to 0 and y takes the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {wrap360(x * kRad2Deg), wrap360(y * kRad2Deg), wrap360(z * kRad2Deg)};
}

quat fromToRotation(vec3 from, vec3 to) {
    float lf = glm::length(from), lt = glm::length(to);
    if (lf < 1e-9f || lt < 1e-9f) return identityQuat();
    from /= lf;
    to /= lt;
    float d = glm::dot(from, to);
    if (d > 0.999999f) return identityQuat();
    // For opposite vectors 1 + d and the cross product both vanish, so a half turn about some
    // perpendicular axis is used.
    if (d < -0.999999f) {
        vec3 axis = glm::cross(vec3(1, 0, 0), from);
        if (glm::length(axis) < 1e-6f) axis = glm::cross(vec3(0, 0, 1), from);
        return glm::angleAxis(3.14159265f, glm::normalize(axis));
    }
    vec3 c = glm::cross(from, to);
    // Normalising yields the half angle without trigonometry: at 90 degrees d is 0 and w becomes
    // 0.7071, the cosine of 45.
    return glm::normalize(quat(1.f + d, c.x, c.y, c.z));
}

vec3 rotate(quat q, vec3 v) { return q * v; }

float clamp01(float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }

float vectorAngle(vec3 a, vec3 b) {
    double s = std::sqrt(double(glm::dot(a, a)) * double(glm::dot(b, b)));
    if (s < 1e-15) return 0.f;
    // Keeps rounding from taking the cosine outside the range of acos.
    double c = std::clamp(double(glm::dot(a, b)) / s, -1.0, 1.0);
    return float(std::acos(c)) * kRad2Deg;
}

}  // namespace rb
