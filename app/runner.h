#pragma once
// Command-line options and the set-up shared by the headless runner, the
// windowed game and the tests.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/input_script.h"
#include "engine/runtime/engine.h"

namespace rb {

struct RunOptions {
    bool headless = false;
    double seconds = -1;  // < 0: run until quit
    int fps = 60;
    std::string scene = "Home";
    std::string prefs;  // empty: the default location
    bool prefsInMemory = false;
    uint64_t seed = 0;
    bool seedGiven = false;
    std::string content;  // empty: found beside the game (app/content_location.h)
    std::string program;  // the binary's path, for finding the content
    std::string input;
    std::string trace;
    std::string record;
    std::string screenshot;
    int benchFrames = 0;
    bool fullscreen = false;
    bool debugOverlay = false;  // windowed: start with the debug overlay shown (F1 toggles it)
    bool gles = false;          // windowed: ask for an OpenGL ES 3.0 context first
    bool quiet = false;         // windowed: no log lines on the console
    bool verbose = false;       // headless: log lines on the console too (the trace always has them)
    bool offscreen = false;     // windowed: run on SDL's offscreen driver when there is no display
    bool describeTypes = false;
    // Windowed: frame times from a fixed, varying sequence instead of the
    // clock, and --seconds counted in game time (replay tests).
    bool varyFrameTimes = false;
    double tracePoses = 0;    // pose records per second of game time; 0: none
    bool sceneGiven = false;  // --scene was on the command line
    // Replays of a recording: the preferences the session began with, kept in
    // memory (the --prefs file is neither read nor written).
    bool recordedPrefs = false;
    std::map<std::string, int> startPrefs;
    bool checkContent = false;  // --check-content: report the content folder's faults, exit 0 only when clean
    bool debugLog = false;      // --debug-log: the rules' chatter ("Colliding with "...) in the log too
};

// A recording's first lines say how its session began (seed, scene,
// preferences); they apply unless the command line gives its own seed or scene.
void takeSessionSettings(const std::vector<InputCommand>& input, RunOptions& opt);

// Returns false with a message for an unknown or malformed option.
bool parseOptions(int argc, char** argv, RunOptions& out, std::string& error);
std::string usageText();

// Registers every engine and game type, points the engine at the content
// folder, opens preferences, trace and seed. Returns false with a message.
bool setupEngine(Engine& engine, const RunOptions& opt, std::string& error);

// Feeds a parsed input script into the engine's input state frame by frame.
class InputPlayer {
public:
    explicit InputPlayer(std::vector<InputCommand> commands);
    // Applies every command due at `now`; returns false once a quit is reached.
    bool apply(Engine& engine, double now);
    // Whether the script holds the frames' time steps (a recording).
    bool stepped() const { return m_stepped; }
    // For a stepped script: applies the commands up to the next step and
    // gives its time step; false at a quit or at the end of the script.
    bool nextFrame(Engine& engine, float& dt);

private:
    bool take(Engine& engine, const InputCommand& c);
    std::vector<InputCommand> m_cmds;
    size_t m_next = 0;
    bool m_stepped = false;
};

class Registry;
// Markdown list of every registered component type, its fields and operations.
std::string describeTypes(const Registry& registry);

// Closes the trace; 0, or 1 with a message when a write or the close failed.
int closeTrace(Engine& engine);

// The headless loop: fixed frame step, exits 0 after opt.seconds of unscaled
// time (1 when the trace could not be written).
int runHeadless(Engine& engine, const RunOptions& opt, std::vector<InputCommand> input);

// The windowed loop (window, renderer, sound, input devices).
int runWindowed(Engine& engine, const RunOptions& opt, std::vector<InputCommand> input);

}  // namespace rb
