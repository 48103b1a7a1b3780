#pragma once
// The engine's rotation and angle helpers, on the types of
// engine/core/math_types.h (which also states the axis conventions).
#include "engine/core/math_types.h"

namespace rb {

constexpr float kRad2Deg = 57.29578f;
constexpr float kDeg2Rad = 0.01745329252f;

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
