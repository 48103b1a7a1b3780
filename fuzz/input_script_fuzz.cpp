// The headless input script: any text is either read or refused with the
// line it stops at; what is read keeps its times in order and its stick in range.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<rb::InputCommand> commands;
    std::string error;
    if (!rb::parseInputScript(text, commands, error)) {
        if (error.rfind("line ", 0) != 0) std::abort();
        return 0;
    }
    double last = 0;
    for (const rb::InputCommand& c : commands) {
        if (!std::isfinite(c.time) || c.time < last) std::abort();
        if (std::fabs(c.stick.x) > 1 || std::fabs(c.stick.y) > 1) std::abort();
        last = c.time;
        (void)rb::formatInputCommand(c);
    }
    return 0;
}
