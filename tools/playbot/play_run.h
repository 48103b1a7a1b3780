#pragma once
// One headless run of a level by the bot, watched for what a playtester
// would write down: how it ended, characters leaving the level, a player
// stuck while the stick pushes.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math_types.h"
#include "tools/playbot/player_bot.h"
#include "tools/playbot/stuck_watch.h"

namespace rb::playbot {

enum class Mode { Random, Goal, Player };
const char* modeName(Mode m);

struct RunSetup {
    std::string content = "content";
    std::string level;
    uint64_t seed = 1;
    Mode mode = Mode::Goal;
    double seconds = 120;
    StuckRule stuck = StuckRule::OpenRoom;
    // What the run leaves behind when asked: its trace, its stick as an input
    // script that replays it (roombrawl --headless --input FILE), and
    // pictures of it (every `shotEvery` seconds and at the end, replayed
    // through the window on SDL's offscreen driver) named `<shots>-<t>s.png`.
    std::string trace;
    std::string record;
    std::string shots;
    double shotEvery = 10;
    Beginner beginner;  // the player-like mode's traits
};

struct Incident {
    std::string what;    // "below the floor", "outside the level", "stuck"
    std::string object;  // scene path of the character
    double t = 0;        // unscaled seconds since the level began
    vec3 pos{0.f};
};

struct RunResult {
    enum class Outcome { Won, Lost, Neither } outcome = Outcome::Neither;
    double endTime = 0;  // when the level was won or lost
    std::vector<Incident> incidents;
    std::string error;  // the run could not start, and why
};

// How far out of the walkable area counts as having left the level.
constexpr float kOutsideMargin = 1.5f;
constexpr float kBelowFloor = 1.0f;

RunResult playOnce(const RunSetup& setup);

// One line per run and per incident, for passing results between processes.
std::string serialize(const RunResult& r);
RunResult deserialize(const std::string& text);

}  // namespace rb::playbot
