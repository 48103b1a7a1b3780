// The game's own sine, cosine, tangent and their inverses, in place of the C
// library's, so the simulation is the same on every platform. glibc (the
// desktop) and musl (the browser build) round sinf, cosf, acosf and atan2f
// differently in the last bit for about one input in a hundred, and glibc
// even picks its variant by processor; Bullet integrates rotations with them
// and glm's slerp turns with them, so one bit grew into a different fight.
//
// These definitions take the place of the library's for the whole program,
// Debian's Bullet included (a program's own definition wins over a shared
// library's). They compute in double with nothing but + - * / and sqrt, which
// IEEE 754 fixes to the bit, then round once to float: within one unit in the
// last place and identical wherever they run. Exact-rounding math (expf,
// powf, fmod, sqrt) agrees already and stays the library's.
//
// No <cmath> here: its declarations would clash with these definitions.

namespace {

constexpr double kPi = 3.14159265358979311600e+00;
constexpr double kPio2 = 1.57079632679489655800e+00;
constexpr double kPio4 = 7.85398163397448278999e-01;
// pi/2 in two parts: the first has 33 significant bits, so k * kPio2Hi is
// exact for every k below 2^20 (fdlibm's split).
constexpr double kPio2Hi = 1.57079632673412561417e+00;
constexpr double kPio2Lo = 6.07710050650619224932e-11;
constexpr double k2Pi = 6.28318530717958623200e+00;

bool isNan(double x) { return __builtin_isnan(x); }
bool isInf(double x) { return __builtin_isinf(x); }

// Taylor series on |r| <= pi/4: the first left-out term is below 1e-16 of the result.
double sinNear(double r) {
    double z = r * r;
    return r + r * z *
                   (-1.0 / 6 +
                    z * (1.0 / 120 +
                         z * (-1.0 / 5040 +
                              z * (1.0 / 362880 + z * (-1.0 / 39916800 + z * (1.0 / 6227020800.0 +
                                                                              z * (-1.0 / 1307674368000.0 +
                                                                                   z * (1.0 / 355687428096000.0))))))));
}

double cosNear(double r) {
    double z = r * r;
    return 1.0 +
           z * (-1.0 / 2 +
                z * (1.0 / 24 + z * (-1.0 / 720 + z * (1.0 / 40320 + z * (-1.0 / 3628800 +
                                                                          z * (1.0 / 479001600.0 +
                                                                               z * (-1.0 / 87178291200.0 +
                                                                                    z * (1.0 / 20922789888000.0))))))));
}

// x = k * pi/2 + r with |r| <= pi/4 (about); returns k mod 4. Past 2^30 the
// argument is first taken modulo 2 pi in double (fmod is exact everywhere),
// which is repeatable though no longer accurate: no game angle gets there.
int reduce(double x, double& r) {
    if (x > -kPio4 && x < kPio4) {
        r = x;
        return 0;
    }
    if (x > 1073741824.0 || x < -1073741824.0) x = __builtin_fmod(x, k2Pi);
    double k = __builtin_floor(x * (2.0 / kPi) + 0.5);
    r = (x - k * kPio2Hi) - k * kPio2Lo;
    return int(static_cast<long long>(k) & 3);
}

double sinD(double x) {
    if (isNan(x) || isInf(x)) return x - x;
    double r;
    switch (reduce(x, r)) {
        case 0: return sinNear(r);
        case 1: return cosNear(r);
        case 2: return -sinNear(r);
        default: return -cosNear(r);
    }
}

double cosD(double x) {
    if (isNan(x) || isInf(x)) return x - x;
    double r;
    switch (reduce(x, r)) {
        case 0: return cosNear(r);
        case 1: return -sinNear(r);
        case 2: return -cosNear(r);
        default: return sinNear(r);
    }
}

double tanD(double x) {
    if (isNan(x) || isInf(x)) return x - x;
    double r;
    int n = reduce(x, r);
    return n & 1 ? -cosNear(r) / sinNear(r) : sinNear(r) / cosNear(r);
}

// atan(t) for t >= 0: past 1 by atan(1/t); then two halvings,
// atan(t) = 2 atan(t / (1 + sqrt(1 + t^2))), leave t below tan(pi/16) = 0.2,
// where 13 terms of the series reach 1e-18.
double atanPositive(double t) {
    bool inverted = t > 1.0;
    if (inverted) t = 1.0 / t;
    t = t / (1.0 + __builtin_sqrt(1.0 + t * t));
    t = t / (1.0 + __builtin_sqrt(1.0 + t * t));
    double z = t * t, sum = 0.0;
    for (int n = 12; n >= 0; --n) sum = sum * z + (n & 1 ? -1.0 : 1.0) / double(2 * n + 1);
    double a = 4.0 * t * sum;
    return inverted ? kPio2 - a : a;
}

double atan2D(double y, double x) {
    if (isNan(x) || isNan(y)) return x + y;
    double a;
    if (y == 0.0) {
        a = __builtin_signbit(x) ? kPi : 0.0;  // atan2(+-0, -0) is +-pi, atan2(+-0, +0) is +-0
    } else if (x == 0.0) {
        a = kPio2;
    } else if (isInf(x)) {
        a = isInf(y) ? (x > 0 ? kPio4 : 3.0 * kPio4) : (x > 0 ? 0.0 : kPi);
    } else if (isInf(y)) {
        a = kPio2;
    } else {
        a = atanPositive(__builtin_fabs(y / x));
        if (x < 0) a = kPi - a;
    }
    return __builtin_copysign(a, y);
}

double asinD(double x) {
    if (!(x >= -1.0 && x <= 1.0)) return (x - x) / (x - x);  // NaN, also for NaN
    return atan2D(x, __builtin_sqrt((1.0 - x) * (1.0 + x)));
}

double acosD(double x) {
    if (!(x >= -1.0 && x <= 1.0)) return (x - x) / (x - x);
    return atan2D(__builtin_sqrt((1.0 - x) * (1.0 + x)), x);
}

}  // namespace

extern "C" {

float sinf(float x) { return float(sinD(x)); }
float cosf(float x) { return float(cosD(x)); }
float tanf(float x) { return float(tanD(x)); }
void sincosf(float x, float* s, float* c) {
    *s = float(sinD(x));
    *c = float(cosD(x));
}
float asinf(float x) { return float(asinD(x)); }
float acosf(float x) { return float(acosD(x)); }
float atanf(float x) { return float(__builtin_copysign(atanPositive(__builtin_fabs(double(x))), double(x))); }
float atan2f(float y, float x) { return float(atan2D(y, x)); }
// The engine's angle between vectors takes acos in double.
double acos(double x) { return acosD(x); }

}  // extern "C"
