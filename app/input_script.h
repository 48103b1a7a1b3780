#pragma once
// Scripted input for headless runs, one change per line:
//   <seconds> joystick <x> <y>   the stick holds this deflection until the next line
//   <seconds> press <operation>  a UI control bound to that operation is used
//   <seconds> step <dt>          one frame of <dt> seconds runs (recordings)
//   0 seed <n> | 0 scene <name> | 0 pref <key> <value>
//                                how the recorded session began; these come
//                                before every other line
//   <seconds> quit
// '#' starts a comment. Windowed play records the same format (--record),
// with a step line after the input of each frame: a script with step lines
// replays frame by frame in its own order and time steps, exactly as it ran.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/math_types.h"

namespace rb {

struct InputCommand {
    enum Kind { Joystick, Press, Quit, Step, Seed, Scene, Pref } kind = Joystick;
    double time = 0;
    vec2 stick{0.f};
    std::string operation;  // Press: the operation; Scene: the name; Pref: the key
    float dt = 0.f;         // Step: the frame's time step
    long long number = 0;   // Seed: the seed; Pref: the value
};

// The largest script --input reads: a recording of ten hours at 60 frames a
// second is about a tenth of it.
constexpr size_t kMaxInputScriptBytes = size_t(256) << 20;
// Reads the script at `path`: a regular file of at most kMaxInputScriptBytes.
// Anything else (a folder, a pipe with no writer, a device such as /dev/zero,
// a file too large) is refused with a message in `error`.
bool readInputScript(const std::string& path, std::string& text, std::string& error);

// Parses a whole script; on a malformed line returns false with "line N: why" in `error`.
bool parseInputScript(const std::string& text, std::vector<InputCommand>& out, std::string& error);
std::string formatInputCommand(const InputCommand& c);

}  // namespace rb
