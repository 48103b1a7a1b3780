#pragma once
// The playtest bot's two ways of holding the stick, shared by the playbot
// tool and the recorded playtests (tests/game/playtest_test.cpp).
#include <cstdint>
#include <random>

#include "engine/core/math_types.h"

namespace rb {

class Engine;

namespace playbot {

// The way (a unit vector on the floor) from `at` towards `goal` along the
// navigation mesh where it has a path, else straight; false when `at` is
// already there.
bool headingAlongMesh(Engine& engine, vec3 at, vec3 goal, vec3& heading);

// One stick reading from what the level shows: take the key when one lies
// about; fetch the nearest weapon that shows (spot gun, bat or furniture; or
// wait at a spawn spot), then walk up to the nearest enemy along the
// navigation mesh: with a gun stand while the ring has a target, with a bat
// or furniture walk into him. Values are rounded to 0.05 so a recording of
// them stays short.
vec2 goalSeekingStick(Engine& engine);

// A stick that takes a new direction (full deflection) every 0.4 to 2
// seconds, from its own seed.
class RandomStick {
public:
    explicit RandomStick(uint64_t seed) : m_rng(seed) {}
    vec2 at(double now);

private:
    std::mt19937_64 m_rng;
    double m_nextChange = 0;
    vec2 m_stick{0.f};
};

}  // namespace playbot
}  // namespace rb
