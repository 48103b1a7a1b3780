#pragma once
// Maths conventions of the engine: y is up, +z is an object's forward and +x
// its right (a left-handed frame, as top-down arena games usually author
// their levels). Rotations are unit quaternions; Euler angles are degrees,
// applied z first, then x, then y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rb {

using vec2 = glm::vec2;
using vec3 = glm::vec3;
using vec4 = glm::vec4;
using quat = glm::quat;
using Color = glm::vec4;  // RGBA, each 0..1

constexpr float kRad2Deg = 57.29578f;
constexpr float kDeg2Rad = 0.01745329252f;

inline const vec3 kWorldUp{0, 1, 0};

quat identityQuat();
// Rotation whose forward (+z) looks along `forward`, with `up` as the up hint.
// A zero forward gives the identity; a forward parallel to `up` keeps a stable basis.
quat lookRotation(vec3 forward, vec3 up = kWorldUp);
// Normalised linear interpolation along the shorter arc, t clamped to 0..1.
quat nlerp(quat a, quat b, float t);
quat fromEuler(vec3 degrees);
vec3 toEuler(quat q);  // degrees, each in [0, 360)
quat angleAxis(float degrees, vec3 axis);
// Shortest rotation that turns `from` onto `to`.
quat fromToRotation(vec3 from, vec3 to);
vec3 rotate(quat q, vec3 v);
float clamp01(float v);
// Angle in degrees between two vectors; 0 when either is (nearly) zero.
float vectorAngle(vec3 a, vec3 b);

}  // namespace rb
