#pragma once
// The one random generator of the game (xoshiro128**), seeded once, so that a
// run with the same seed and input repeats exactly on every platform.
#include <cstdint>

namespace rb {

class Random {
public:
    explicit Random(uint64_t seed = 1) { reseed(seed); }
    void reseed(uint64_t seed);
    uint32_t next();
    // Integer in [lo, hi); lo when the range is empty.
    int range(int lo, int hi);
    // Float in [lo, hi], both ends reachable.
    float range(float lo, float hi);
    float value01();  // [0, 1]

private:
    uint32_t s[4];
};

}  // namespace rb
