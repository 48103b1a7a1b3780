/*
 * Plays one level in a headless engine with a fixed frame step, holding the stick by one of three
 * methods until the player wins, loses or runs out of time. A trace hook supplies the ending,
 * while a slower check in the same loop notes characters that leave the walkable area and a player
 * who is stuck. Stick changes gather in a list of input commands as the run goes. After the loop
 * that list can be written out as a script and replayed from the start for pictures. The finished
 * result can be turned into lines of text and read back from them.
 */
#include "tools/playbot/play_run.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "app/input_script.h"
#include "app/runner.h"
#include "engine/core/scene.h"
#include "engine/core/services.h"
#include "engine/nav/nav_world.h"
#include "engine/render/character_model.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/scene_manager.h"
#include "game/player/player_controller.h"
#include "tools/playbot/bot.h"
#include "tools/playbot/player_bot.h"

namespace rb::playbot {

const char* modeName(Mode m) {
    switch (m) {
        case Mode::Random: return "random";
        case Mode::Goal: return "goal";
        case Mode::Player: return "player";
    }
    // Reached only by a value outside the enumerators, which is then named like Goal.
    return "goal";
}

namespace {

constexpr float kDt = 1.f / 60.f;
constexpr int kDecideEvery = 6;  // frames between stick decisions (0.1 s)
// 15 frames of 1/60 s make one check each quarter of a second.
constexpr int kWatchEvery = 15;  // frames between checks of where everyone is

struct Box {
    // Starts inside out, so the first vertex replaces both corners. Until then min.x is above
    // max.x, which is what empty() tests.
    vec3 min{1e9f}, max{-1e9f};
    bool empty() const { return min.x > max.x; }
};

// The walkable area: the bounds of the navigation mesh.
Box walkableBounds(Engine& engine) {
    Box b;
    // With no navigation world the box stays empty, and playOnce then skips both the departure and
    // the stuck checks.
    if (!engine.services().nav) return b;
    for (const auto& poly : engine.services().nav->debugPolygons())
        for (const vec3& v : poly) {
            b.min = glm::min(b.min, v);
            b.max = glm::max(b.max, v);
        }
    return b;
}

// The picture of a replayed run `seconds` in, through the window (SDL's
// offscreen driver when there is no display).
bool shoot(const RunSetup& setup, const std::vector<InputCommand>& recording, double seconds,
           const std::string& path, std::string& error) {
    // The last argument, 0, keeps a driver that the environment already names.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine engine;
    RunOptions opt;
    opt.quiet = opt.prefsInMemory = opt.seedGiven = true;
    // Seed, level and content must match the recorded run, or the recorded stick would be steering
    // through a different game.
    opt.seed = setup.seed;
    opt.scene = setup.level;
    opt.content = setup.content;
    opt.seconds = seconds;
    opt.screenshot = path;
    if (!setupEngine(engine, opt, error)) return false;
    if (runWindowed(engine, opt, recording) != 0) {
        error = "cannot draw " + path + " (no OpenGL context?)";
        return false;
    }
    return true;
}

}  // namespace

RunResult playOnce(const RunSetup& setup) {
    RunResult out;
    // Declared outside the engine's block because the trace hook holds references to them, so they
    // outlive the engine and its trace.
    bool won = false, lost = false;
    {
        Engine engine;
        RunOptions opt;
        opt.headless = opt.quiet = opt.prefsInMemory = opt.seedGiven = true;
        opt.seed = setup.seed;
        opt.scene = setup.level;
        opt.content = setup.content;
        opt.trace = setup.trace;
        // A run that cannot start returns with its error set and the outcome still Neither.
        if (!setupEngine(engine, opt, out.error)) return out;
        engine.services().headless = true;
        // Set before the level loads, so events traced during loading count too. The match is on
        // the exact text of the trace line, so a change in its spelling or spacing would leave the
        // run without an ending. The flags stay up once raised.
        engine.trace().setHook([&](const std::string& l) {
            if (l.find("\"kind\":\"event\"") == std::string::npos) return;
            won = won || l.find("\"name\":\"Gamefinish\"") != std::string::npos;
            lost = lost || l.find("\"name\":\"playerDies\"") != std::string::npos;
        });
        if (!engine.scenes().loadNow(setup.level)) {
            out.error = "not loaded: " + engine.scenes().lastError();
            return out;
        }
        // The two sticks get neighbouring but different seeds: for seed 1 they are 7920 and 7921.
        RandomStick random(setup.seed * 7919 + 1);
        // Seed and scene stand at time 0, ahead of the first stick command, so a replay sets up
        // the same level before it steers.
        std::vector<InputCommand> recording = {{InputCommand::Seed, 0, vec2(0.f), {}, 0.f, (long long)setup.seed},
                                                {InputCommand::Scene, 0, vec2(0.f), setup.level}};
        PlayerLikeStick playerLike(setup.seed * 7919 + 2, setup.beginner);
        Box area;
        std::set<std::string> gone;  // each character's departure is told once
        bool stuckTold = false;
        StuckWatch stuck(setup.stuck);
        vec2 stick(0.f);
        for (long f = 0; engine.time().unscaledTime < setup.seconds; ++f) {
            const double now = engine.time().unscaledTime;
            // The player-like thumb moves every frame; the other two hold a
            // reading for kDecideEvery frames.
            const vec2 was = stick;
            if (setup.mode == Mode::Player) stick = playerLike.at(engine, kDt);
            else if (f % kDecideEvery == 0) stick = setup.mode == Mode::Goal ? goalSeekingStick(engine) : random.at(now);
            // Rounded down, so a replay applies it in this same frame.
            if (stick != was || f == 0)
                recording.push_back({InputCommand::Joystick, std::floor(now * 10000.0) / 10000.0, stick, {}});
            // Set before the frame runs, so the frame that starts at `now` already uses the stick
            // recorded for that time.
            engine.services().input.joystick = stick;
            engine.frame(kDt);
            // Tested after each frame, not only on the watched ones. If both flags went up in the
            // same frame, the run counts as won.
            if (won || lost) {
                out.outcome = won ? RunResult::Outcome::Won : RunResult::Outcome::Lost;
                out.endTime = engine.time().unscaledTime;
                break;
            }
            if (f % kWatchEvery != 0) continue;
            // Asked again at each check until the mesh has vertices, then kept for the rest of the
            // run.
            if (area.empty()) area = walkableBounds(engine);
            Scene* scene = engine.activeScene();
            if (!scene || area.empty()) continue;
            const double t = engine.time().unscaledTime;
            for (CharacterModel* c : scene->findObjectsOfType<CharacterModel>()) {
                const vec3 p = c->transform().position();
                // Height is tested first, so a character both too low and too far out is reported
                // once, as below the floor. With a lowest vertex at y = 0, -1.2 is out and -0.9 is
                // not.
                const char* what = p.y < area.min.y - kBelowFloor ? "below the floor"
                                   : p.x < area.min.x - kOutsideMargin || p.x > area.max.x + kOutsideMargin ||
                                           p.z < area.min.z - kOutsideMargin || p.z > area.max.z + kOutsideMargin
                                       ? "outside the level"
                                       : nullptr;
                const std::string name = c->object().path();
                // insert() reports true only for a path not yet in the set, so a character who
                // comes back and leaves again adds no second incident. Characters are told apart
                // by path alone.
                if (what && gone.insert(name).second) out.incidents.push_back({what, name, t, p});
            }
            PlayerController* player = PlayerController::instance.get();
            if (!player || stuckTold) continue;
            if (stuck.look(t, stick, *player)) {
                out.incidents.push_back(
                    {"stuck", player->object().path(), stuck.since(), player->transform().position()});
                stuckTold = true;
            }
        }
        // Read after the loop, so it covers a run that hit the time limit, where out.endTime stays
        // 0.
        const double end = engine.time().unscaledTime;
        recording.push_back({InputCommand::Quit, end, vec2(0.f), {}});
        if (!setup.record.empty()) {
            std::ofstream file(setup.record);
            for (const InputCommand& c : recording) file << formatInputCommand(c) << "\n";
            if (!file) out.error = "cannot write the recording " + setup.record;
        }
        if (!setup.shots.empty()) {
            std::vector<double> moments;
            // With shotEvery 10 and an end at 25 the moments are 10, 20 and 25. The small slack
            // keeps a moment that falls on the end from being taken twice. A shotEvery of zero or
            // less leaves only the end, where otherwise the loop would never finish.
            for (double t = setup.shotEvery; setup.shotEvery > 0 && t < end - 1e-6; t += setup.shotEvery)
                moments.push_back(t);
            moments.push_back(end);
            for (double t : moments) {
                char name[64];
                // Zero-padded to five characters, so 10 seconds gives "-010.0s.png" and the names
                // sort in time order up to 999.9.
                std::snprintf(name, sizeof name, "-%05.1fs.png", t);
                std::string why;
                // Each picture replays the run from its beginning in a new engine, so later
                // moments cost more. The first failure ends the series.
                if (!shoot(setup, recording, t, setup.shots + name, why)) {
                    out.error = why;
                    break;
                }
            }
        }
    }
    return out;
}

std::string serialize(const RunResult& r) {
    std::ostringstream o;
    // Nine significant digits bring a float position back exactly; the times, which are doubles,
    // are rounded to that many.
    o.precision(9);
    // The outcome travels as its enumerator's number, so a win at 42.5 s reads "run 0 42.5".
    // Reordering Outcome changes the format.
    o << "run " << int(r.outcome) << " " << r.endTime << "\n";
    // The numbers come first because the description holds spaces; the bar then parts it from the
    // object's path.
    for (const Incident& i : r.incidents)
        o << "incident " << i.t << " " << i.pos.x << " " << i.pos.y << " " << i.pos.z << " " << i.what << "|"
          << i.object << "\n";
    if (!r.error.empty()) o << "error " << r.error << "\n";
    return o.str();
}

RunResult deserialize(const std::string& text) {
    RunResult r;
    std::istringstream in(text);
    std::string line;
    bool any = false;
    // Lines of an unknown kind are passed over.
    while (std::getline(in, line)) {
        std::istringstream w(line);
        std::string kind;
        w >> kind;
        if (kind == "run") {
            int o = 2;
            w >> o >> r.endTime;
            // Clamped before the cast so that a number out of range still lands on an enumerator:
            // 7 becomes 2, Neither.
            r.outcome = RunResult::Outcome(std::clamp(o, 0, 2));
            any = true;
        } else if (kind == "incident") {
            Incident i;
            w >> i.t >> i.pos.x >> i.pos.y >> i.pos.z;
            std::string rest;
            std::getline(w, rest);
            auto bar = rest.find('|');
            // The rest still begins with the separating space. In " stuck|A" the text starts at 1
            // and the bar is at 6, so five characters are taken.
            i.what = rest.substr(rest.find_first_not_of(' '), bar - rest.find_first_not_of(' '));
            i.object = bar == std::string::npos ? "" : rest.substr(bar + 1);
            r.incidents.push_back(i);
        } else if (kind == "error") {
            // Drops the separating space, then takes the remainder of the line with its own
            // spaces.
            std::getline(w >> std::ws, r.error);
        }
    }
    // Text with neither a run line nor an error, such as empty output, must not pass for a run
    // that reached its time limit.
    if (!any && r.error.empty()) r.error = "the run ended without a result";
    return r;
}

}  // namespace rb::playbot
