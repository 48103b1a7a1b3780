/*
 * Turns an input script into a list of commands, and commands back into script lines.
 * readInputScript fetches the text within a size limit, parseInputScript checks it line by line,
 * and formatInputCommand writes one command, without a line end, in the grammar the parser reads.
 * A new kind of command therefore needs a branch in both the parser and the formatter. Reading and
 * parsing report failure by returning false with a message in `error`.
 */
#include "app/input_script.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rb {

// The whole string must be consumed: "12" passes, "12x" stops at the x and fails. errno is cleared
// first because strtoll sets it on overflow but does not reset it on success.
static bool toInteger(const std::string& s, long long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtoll(s.c_str(), &end, 10);
    return end && *end == '\0' && errno == 0;
}

// isfinite turns away "inf" and "nan", and also a number too large for a double, such as 1e999,
// which strtod returns as infinity.
static bool toNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}

static std::string tooLarge(const std::string& path) {
    return "input file " + path + " is larger than " + std::to_string(kMaxInputScriptBytes >> 20) +
           " MB, more than any input script";
}

bool readInputScript(const std::string& path, std::string& text, std::string& error) {
    // Opened without waiting (a pipe with no writer would hold the open
    // forever), then taken only if it is a regular file.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // There is no descriptor to close yet, so this may return at once; `text` is left as the
    // caller passed it.
    if (fd < 0) {
        error = "cannot read input file " + path + ": " + std::strerror(errno);
        return false;
    }
    // From here on a failure clears `ok` instead of returning, so that each path reaches the one
    // close below.
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    if (!ok) {
        error = "cannot read input file " + path + ": " + std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        error = "input file " + path + " is " + (S_ISDIR(st.st_mode) ? "a folder" : "not a regular file") +
                ", not an input script";
        ok = false;
    } else if (uint64_t(st.st_size) > kMaxInputScriptBytes) {
        error = tooLarge(path);
        ok = false;
    }
    // Read to one byte past the limit, so a file that grows meanwhile is caught too.
    text.clear();
    char chunk[65536];
    while (ok) {
        // A read interrupted by a signal is tried again, and 0 bytes means the end of the file.
        // The size is tested before the append, so `text` does not grow past the limit.
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = "cannot read input file " + path + ": " + std::strerror(errno);
            ok = false;
        } else if (n == 0) {
            break;
        } else if (text.size() + size_t(n) > kMaxInputScriptBytes) {
            error = tooLarge(path);
            ok = false;
        } else {
            text.append(chunk, size_t(n));
        }
    }
    ::close(fd);
    // A failure midway may leave the first part of the file in `text`; the caller gets nothing
    // rather than half a script.
    if (!ok) text.clear();
    return ok;
}

// Commands are appended to `out`, which is not cleared first. On a bad line the commands parsed
// before it stay there, so the caller must heed the return value.
bool parseInputScript(const std::string& text, std::vector<InputCommand>& out, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int n = 0;
    double last = 0;
    bool input = false;  // an input line came: the session's settings are behind us
    while (std::getline(in, line)) {
        ++n;
        // The line is counted before comments and blanks are dropped, so the number in a message
        // matches the line in the file.
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;
        // Sets the message and returns false, so that a branch can leave the parser with a single
        // `return bad(...)`.
        auto bad = [&](const std::string& why) {
            error = "line " + std::to_string(n) + ": " + why;
            return false;
        };
        InputCommand c;
        if (!toNumber(w[0], c.time) || c.time < 0) return bad("expected a time in seconds, got '" + w[0] + "'");
        // Equal times are allowed, so several commands can share one moment and keep their order
        // in the script.
        if (c.time < last) return bad("times must not go backwards");
        last = c.time;
        if (w.size() < 2) return bad("expected joystick, press, step or quit after the time");
        const bool setting = w[1] == "seed" || w[1] == "scene" || w[1] == "pref";
        if (setting && input) return bad("seed, scene and pref lines come before the input");
        // Once true it stays true: after "0 seed 5" and "0 press fire", a line "0 pref volume 1"
        // is refused although its time is still 0.
        input = input || !setting;
        if (w[1] == "seed") {
            // The word count is tested first because it guards w[2]; toInteger then fills
            // c.number, which the range test reads.
            if (w.size() != 3 || !toInteger(w[2], c.number) || c.number < 0)
                return bad("expected: 0 seed <whole number, 0 or more>");
            c.kind = InputCommand::Seed;
        } else if (w[1] == "scene") {
            if (w.size() != 3) return bad("expected: 0 scene <name>");
            c.kind = InputCommand::Scene;
            c.operation = w[2];
        } else if (w[1] == "pref") {
            // The value is parsed as a long long and held to the range of an int, so 3000000000 is
            // refused, not wrapped.
            if (w.size() != 4 || !toInteger(w[3], c.number) || c.number < INT_MIN || c.number > INT_MAX)
                return bad("expected: 0 pref <key> <whole number>");
            c.kind = InputCommand::Pref;
            c.operation = w[2];
        } else if (w[1] == "joystick") {
            double x, y;
            if (w.size() != 4 || !toNumber(w[2], x) || !toNumber(w[3], y))
                return bad("expected: <seconds> joystick <x> <y>");
            // Tested as doubles, before the narrowing to float, so 1.00000001 is refused although
            // it would round to 1.
            if (std::fabs(x) > 1 || std::fabs(y) > 1) return bad("joystick values must lie in -1..1");
            c.kind = InputCommand::Joystick;
            c.stick = {float(x), float(y)};
        } else if (w[1] == "press") {
            if (w.size() != 3) return bad("expected: <seconds> press <operation>");
            c.kind = InputCommand::Press;
            c.operation = w[2];
        } else if (w[1] == "step") {
            double dt;
            if (w.size() != 3 || !toNumber(w[2], dt)) return bad("expected: <seconds> step <dt>");
            if (dt <= 0 || dt > 1) return bad("a step lies in 0..1 seconds (not 0)");
            // The frame runs the float: a step below the smallest one (1e-46) is 0.
            if (!(float(dt) > 0.f))
                return bad("a step of " + w[2] + " s is 0 as a float; a step lies in 0..1 seconds (not 0)");
            c.kind = InputCommand::Step;
            c.dt = float(dt);
        } else if (w[1] == "quit") {
            if (w.size() != 2) return bad("expected: <seconds> quit");
            c.kind = InputCommand::Quit;
        } else {
            return bad("unknown command '" + w[1] + "'");
        }
        out.push_back(c);
    }
    return true;
}

// Four decimals where they give the value back exactly, else all the digits
// a float needs: a recording replays the very values the window saw.
static std::string exact(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    // 0.5 is kept as "0.5000". A third as a float does not come back from "0.3333", so it is
    // written as 0.333333343.
    if (float(std::strtod(buf, nullptr)) != v) std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}

// Times are rounded to four decimals. Rounding keeps their order, so times that did not go
// backwards still do not when read again.
static std::string formatTime(double t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", t);
    return buf;
}

// Only the numbers and fixed words go through the buffer; `operation` is joined as a string, so a
// long name is not cut at its size.
std::string formatInputCommand(const InputCommand& c) {
    char buf[128];
    switch (c.kind) {
        case InputCommand::Joystick:
            std::snprintf(buf, sizeof buf, "%.4f joystick ", c.time);
            return buf + exact(c.stick.x) + " " + exact(c.stick.y);
        case InputCommand::Step: std::snprintf(buf, sizeof buf, "%.4f step ", c.time); return buf + exact(c.dt);
        case InputCommand::Seed: std::snprintf(buf, sizeof buf, "%.4f seed %lld", c.time, c.number); return buf;
        case InputCommand::Scene: std::snprintf(buf, sizeof buf, "%.4f scene ", c.time); return buf + c.operation;
        case InputCommand::Pref:
            // The key stands between the time and the value, so here the buffer holds the end of
            // the line, not its start.
            std::snprintf(buf, sizeof buf, " %lld", c.number);
            return formatTime(c.time) + " pref " + c.operation + buf;
        case InputCommand::Press: std::snprintf(buf, sizeof buf, "%.4f press ", c.time); return buf + c.operation;
        case InputCommand::Quit: std::snprintf(buf, sizeof buf, "%.4f quit", c.time); return buf;
    }
    return {};
}

}  // namespace rb
