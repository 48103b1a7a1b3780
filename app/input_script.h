#pragma once
// Scripted input for headless runs, one change per line:
//   <seconds> joystick <x> <y>   the stick holds this deflection until the next line
//   <seconds> press <operation>  a UI control bound to that operation is used
//   <seconds> quit
// '#' starts a comment. Windowed play records the same format (--record).
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace rb {

struct InputCommand {
    enum Kind { Joystick, Press, Quit } kind = Joystick;
    double time = 0;
    vec2 stick{0.f};
    std::string operation;
};

// Parses a whole script; on a malformed line returns false with "line N: why" in `error`.
bool parseInputScript(const std::string& text, std::vector<InputCommand>& out, std::string& error);
std::string formatInputCommand(const InputCommand& c);

}  // namespace rb
