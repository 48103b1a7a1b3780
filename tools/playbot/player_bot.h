#pragma once
// The playtest bot's third way of holding the stick: as a new player holds
// it. It knows only what the phone's screen shows, reacts a human's time
// after it looks, moves the stick with a thumb's lag, overshoot and tremor,
// and makes a beginner's choices. Its win rate is the levels' difficulty
// measure (docs/playtesting.md says how it was calibrated).
#include <cstdint>
#include <deque>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace rb {

class Engine;
class Scene;
class WallCutaway;

namespace playbot {

// The screen of a phone held upright, in the game's reference canvas units
// (1080 x 1920, y down from the top), seen through the game's camera.
class ScreenView {
public:
    static constexpr float kWidth = 1080.f, kHeight = 1920.f;
    // The top band the HUD covers: kill counter, level, weapon corner, pause.
    static constexpr float kHudBand = 320.f;
    // The thumb on the stick: a disc about the stick's rest near the bottom
    // and the hand below it.
    static constexpr float kThumbX = 540.f, kThumbY = 1620.f, kThumbRadius = 300.f, kHandHalfWidth = 200.f;

    // The view of the running scene's main camera; `ready()` is false without one.
    static ScreenView of(Engine& engine);
    bool ready() const { return m_ready; }

    // Where `p` shows on the canvas; false when it is behind the camera.
    bool toCanvas(vec3 p, vec2& out) const;
    // Whether the canvas point lies under the HUD band or the thumb.
    static bool covered(vec2 canvas);
    // Whether `p` shows: on the screen, not covered, and no wall drawn solid
    // between it and the camera.
    bool sees(vec3 p) const;

private:
    bool m_ready = false;
    glm::mat4 m_viewProj{1.f};
    vec3 m_eye{0.f};
    const WallCutaway* m_walls = nullptr;
};

// What the player-like bot knows and how its hand moves: the knobs of its
// calibration (docs/playtesting.md). The defaults are the calibrated ones.
struct Beginner {
    // A beginner sees a gun or a bat as a weapon at once; furniture is one
    // only when nothing else shows (`last`), always (`weapon`) or never.
    enum class Furniture { Weapon, LastResort, Never };
    float aimNoiseDegrees = 10.f;  // how far off a push's angle is (standard deviation)
    float thumbHz = 2.5f;          // the thumb's spring; below 1 damping it overshoots
    float thumbDamping = 0.5f;
    float fleeRadius = 10.f;  // an armed enemy seen nearer than this is run from, unarmed
    Furniture furniture = Furniture::Never;
    // Steers straight at what it goes for while no wall stands in the way,
    // along the walkable area's path otherwise (else always along the path).
    bool straightInView = true;
    // Armed with a gun, stands while the range ring has a target (else keeps
    // walking at the enemy until he is close).
    bool standsToShoot = true;

    // "noise=10,hz=2.5,damping=0.5,flee=10,furniture=last,straight=1,stand=1",
    // any of the keys in any order; false (and `error`) for anything else.
    static bool parse(const std::string& text, Beginner& out, std::string& error);
    std::string describe() const;
};

// One thing the bot has seen, where it was last seen.
struct Sighting {
    enum class What { Enemy, Weapon, Furniture, Key };
    What what = What::Enemy;
    vec3 pos{0.f};
    bool armed = false;  // an enemy with something in the hand
    double seenAt = 0;
};

// What the screen shows now, keyed by the object it is (so the memory can
// keep where each one was last seen).
std::map<const void*, Sighting> lookAt(Engine& engine, const ScreenView& view, double now);

// The thumb on the floating stick: it follows where the player means to push
// like a damped spring (so it lags and overshoots), with a slow tremor; a
// released stick is let go at once, as a lifted finger leaves it.
class Thumb {
public:
    static constexpr float kTremor = 0.03f;

    // A spring of `hz` with `damping` (below 1 it swings past the aim).
    Thumb(uint64_t seed, float hz, float damping) : m_rng(seed), m_hz(hz), m_damping(damping) {}
    // Aim at `target` (|target| <= 1); `release` lets go of the stick.
    void aim(vec2 target, bool release);
    vec2 step(float dt);
    vec2 position() const { return m_pos; }

private:
    std::mt19937_64 m_rng;
    float m_hz, m_damping;
    vec2 m_target{0.f};
    bool m_released = true;
    vec2 m_pos{0.f}, m_vel{0.f}, m_tremor{0.f};
};

// The player-like stick. Every kLookPeriod it looks at the screen and
// decides; the decision reaches the thumb kReactionMin..kReactionMax later
// (drawn from the run's seed for each decision). A beginner's choices: take
// a key it sees; unarmed, run from an armed enemy close by unless a weapon
// is nearer and not past him, else go for the nearest weapon it sees (or
// remembers); armed, go for the nearest enemy, and with a gun stand while
// the range ring has a target; with nothing in view, wander about the room.
// The same seed and level give the same run.
class PlayerLikeStick {
public:
    static constexpr double kLookPeriod = 1.0 / 7.0;  // looks a second
    static constexpr double kReactionMin = 0.2, kReactionMax = 0.3;
    static constexpr double kMemory = 3.0;  // seconds a thing out of view is remembered

    explicit PlayerLikeStick(uint64_t seed, Beginner traits = {});
    // The stick for this frame of `dt` seconds.
    vec2 at(Engine& engine, float dt);

    // For tests: what it has seen or remembers, and the reaction times drawn so far.
    const std::map<const void*, Sighting>& memory() const { return m_memory; }
    const std::vector<double>& reactions() const { return m_reactions; }

private:
    struct Decision {
        double at = 0;  // when it reaches the thumb
        vec2 stick{0.f};
        bool release = true;
    };
    void look(Engine& engine, double now);
    Decision decide(Engine& engine, double now);
    // A push along the world direction `d` (xz), aimed by a thumb: its
    // angle a little off, its deflection not always full.
    vec2 push(vec3 d);
    vec3 wanderDirection(Engine& engine, vec3 at, double now);

    Beginner m_traits;
    std::mt19937_64 m_rng;
    Thumb m_thumb;
    std::map<const void*, Sighting> m_memory;
    std::deque<Decision> m_pending;
    std::vector<double> m_reactions;
    double m_nextLook = 0;
    bool m_started = false;  // the first push happens some time after the level shows
    double m_startAt = 0;
    vec3 m_wander{0.f};
    double m_wanderUntil = -1;
};

}  // namespace playbot
}  // namespace rb
