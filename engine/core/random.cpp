/*
 * Generates a repeatable sequence from four 32-bit words of state. reseed() spreads one 64-bit
 * seed over them, and next() advances them and returns 32 bits. The range functions scale a single
 * draw, so the order of calls decides who gets which number.
 */
#include "engine/core/random.h"

namespace rb {

static uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void Random::reseed(uint64_t seed) {
    uint64_t x = seed;
    uint64_t a = splitmix(x), b = splitmix(x);
    s[0] = uint32_t(a);
    s[1] = uint32_t(a >> 32);
    s[2] = uint32_t(b);
    s[3] = uint32_t(b >> 32);
    // An all-zero state would stay zero forever.
    if ((s[0] | s[1] | s[2] | s[3]) == 0) s[0] = 1;
}

static inline uint32_t rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint32_t Random::next() {
    uint32_t result = rotl(s[1] * 5, 7) * 9;
    uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 11);
    return result;
}

int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    uint64_t span = uint64_t(int64_t(hi) - int64_t(lo));
    // Scales the draw to [lo, hi): for 2 to 5, a draw of 0x80000000 gives 2 + 1 = 3.
    return int(int64_t(lo) + int64_t((uint64_t(next()) * span) >> 32));
}

// Uses the top 24 bits, which a float holds exactly; both 0 and 1 can come out.
float Random::value01() { return float(next() >> 8) / float(0xFFFFFF); }

float Random::range(float lo, float hi) { return lo + (hi - lo) * value01(); }

}  // namespace rb
