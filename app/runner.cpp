/*
 * Turns the command line and a recording's opening lines into a RunOptions, prepares an Engine
 * from it and drives that engine without a window. The order matters: parseOptions comes first,
 * then takeSessionSettings, which respects what the command line fixed, then setupEngine, which
 * reads the merged result, and last runHeadless. InputPlayer sits between the script and the
 * engine, writing commands into the shared input state just before a frame runs. Apart from that
 * path, describeTypes renders the type registry as Markdown from the registered metadata alone.
 */
#include "app/runner.h"

#include "app/pose_sampler.h"

#include <cxxabi.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/content_location.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/core/services.h"
#include "engine/platform/preferences.h"
#include "engine/runtime/register_engine.h"
#include "engine/runtime/scene_manager.h"
#include "engine/scene/content.h"
#include "engine/scene/load_context.h"
#include "game/register_game.h"

namespace rb {

std::string usageText() {
    return "usage: roombrawl [--headless] [--seconds S] [--fps N] [--scene NAME] [--prefs FILE]\n"
           "                 [--seed N] [--content DIR] [--input FILE] [--trace FILE|-] [--record FILE]\n"
           "                 [--screenshot FILE] [--bench-frames N] [--fullscreen] [--quiet] [--verbose]\n"
           "                 [--describe-types] [--debug-overlay] [--gles] [--offscreen] [--trace-poses HZ]\n"
           "                 [--vary-frame-times] [--check-content] [--debug-log]\n";
}

namespace {

// Limits of the numeric options: a year of game time, ten million frames.
constexpr double kMaxSeconds = 365.0 * 24 * 3600;
// Small enough that parseOptions can narrow the parsed long long to the int benchFrames without
// loss.
constexpr long long kMaxBenchFrames = 10'000'000;

// Formats a range limit for an error message. Ten significant digits keep the largest limit
// readable: a year prints as 31536000, where the default six digits of %g would give 3.1536e+07.
std::string plain(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}

}  // namespace

// Stops at the first bad argument, so on false `o` holds whatever was read before it. A repeated
// option simply overwrites the earlier value.
bool parseOptions(int argc, char** argv, RunOptions& o, std::string& error) {
    // Moves the caller's loop index on to the value, so the main loop does not read it as an
    // option. The next argument is taken whatever it looks like, which is what lets `--trace -`
    // through.
    auto need = [&](int& i, std::string& v) {
        if (i + 1 >= argc) {
            error = std::string(argv[i]) + " needs a value";
            return false;
        }
        v = argv[++i];
        return true;
    };
    // Values are read strictly: the whole text, a finite number within the
    // option's range, and a whole number where a count is meant.
    auto number = [&](const std::string& flag, const std::string& v, double lo, double hi, double& out) {
        char* end = nullptr;
        errno = 0;
        out = std::strtod(v.c_str(), &end);
        // strtod skips leading white space without complaint, so " 5" has to be caught here.
        bool padded = !v.empty() && std::isspace(static_cast<unsigned char>(v[0]));
        // `*end` catches trailing text such as "5s"; ERANGE catches values too large or too small
        // for a double; isfinite catches "inf" and "nan", which strtod accepts.
        if (v.empty() || padded || *end || errno == ERANGE || !std::isfinite(out)) {
            error = flag + " expects a number, got '" + v + "'";
            return false;
        }
        if (out < lo || out > hi) {
            error = flag + " must lie in " + plain(lo) + ".." + plain(hi) + ", got '" + v + "'";
            return false;
        }
        return true;
    };
    auto count = [&](const std::string& flag, const std::string& v, long long lo, long long hi, long long& out) {
        char* end = nullptr;
        errno = 0;
        // The first character must be a digit because strtoll would also take blanks and a sign.
        // Otherwise `end` stays null and the test below reports the text, so "-5" is refused as
        // not a whole number rather than as out of range. "5.5" stops at the point and fails on
        // `*end`.
        out = v.empty() || !std::isdigit(static_cast<unsigned char>(v[0])) ? 0 : std::strtoll(v.c_str(), &end, 10);
        if (!end || *end || errno == ERANGE) {
            error = flag + " expects a whole number, got '" + v + "'";
            return false;
        }
        if (out < lo || out > hi) {
            error = flag + " must lie in " + std::to_string(lo) + ".." + std::to_string(hi) + ", got '" + v + "'";
            return false;
        }
        return true;
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i], v;
        double d;
        long long n;
        if (a == "--headless") o.headless = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--debug-overlay") o.debugOverlay = true;
        else if (a == "--gles") o.gles = true;
        else if (a == "--quiet") o.quiet = true;
        else if (a == "--verbose") o.verbose = true;
        else if (a == "--offscreen") o.offscreen = true;
        else if (a == "--describe-types") o.describeTypes = true;
        else if (a == "--vary-frame-times") o.varyFrameTimes = true;
        else if (a == "--check-content") o.checkContent = true;
        else if (a == "--debug-log") o.debugLog = true;
        else if (a == "--seconds") {
            // Zero is a valid length and differs from the default of -1, which means no limit.
            if (!need(i, v) || !number(a, v, 0, kMaxSeconds, d)) return false;
            o.seconds = d;
        } else if (a == "--fps") {
            // The lower bound of 1 matters: runHeadless divides by this value to get its time
            // step.
            if (!need(i, v) || !count(a, v, 1, 10000, n)) return false;
            o.fps = int(n);
        } else if (a == "--seed") {
            // Any 64-bit seed, written as a plain unsigned number.
            if (!need(i, v)) return false;
            // Parsed apart from `count`, whose signed long long cannot hold the upper half of the
            // 64-bit range. The digit test keeps out "-1", which strtoull would wrap round to the
            // largest seed.
            char* end = nullptr;
            errno = 0;
            unsigned long long s =
                std::isdigit(static_cast<unsigned char>(v.c_str()[0])) ? std::strtoull(v.c_str(), &end, 10) : 0;
            if (!end || *end || errno == ERANGE)
                return (error = "--seed expects a whole number 0.." + std::to_string(UINT64_MAX) + ", got '" + v + "'",
                        false);
            o.seed = uint64_t(s);
            // Kept as a flag because 0 is itself a valid seed. It also stops a recording's seed
            // from replacing this one.
            o.seedGiven = true;
        } else if (a == "--trace-poses") {
            if (!need(i, v) || !number(a, v, 0, 1000, d)) return false;
            // `number` includes its lower bound, so zero needs its own refusal.
            if (d <= 0) return (error = "--trace-poses must lie in 0..1000 records a second (not 0)", false);
            o.tracePoses = d;
        } else if (a == "--bench-frames") {
            if (!need(i, v) || !count(a, v, 1, kMaxBenchFrames, n)) return false;
            o.benchFrames = int(n);
        } else if (a == "--scene") {
            if (!need(i, o.scene)) return false;
            o.sceneGiven = true;
        } else if (a == "--prefs") {
            if (!need(i, o.prefs)) return false;
        } else if (a == "--content") {
            if (!need(i, o.content)) return false;
        } else if (a == "--input") {
            if (!need(i, o.input)) return false;
        } else if (a == "--trace") {
            if (!need(i, o.trace)) return false;
        } else if (a == "--record") {
            if (!need(i, o.record)) return false;
        } else if (a == "--screenshot") {
            if (!need(i, o.screenshot)) return false;
        } else if (a == "--help" || a == "-h") {
            // Help travels the same way as an error: the usage text is the message and the result
            // is false, so the caller does not go on to run.
            error = usageText();
            return false;
        } else {
            error = "unknown option '" + a + "'\n" + usageText();
            return false;
        }
    }
    return true;
}

// Must run before setupEngine, which consumes the seed and the preferences set here. Of several
// seed lines the first wins, since it sets seedGiven; of several scene lines or values for one
// preference key, the last wins.
void takeSessionSettings(const std::vector<InputCommand>& input, RunOptions& opt) {
    for (const InputCommand& c : input) {
        if (c.kind == InputCommand::Seed && !opt.seedGiven) {
            opt.seed = uint64_t(c.number);
            opt.seedGiven = true;
        } else if (c.kind == InputCommand::Scene) {
            // A scene line marks the input as a recording even when --scene overrides the scene
            // itself, so the recorded preferences still apply.
            if (!opt.sceneGiven) opt.scene = c.operation;
            opt.recordedPrefs = true;  // a recording: its pref lines are the whole store
        } else if (c.kind == InputCommand::Pref) {
            opt.startPrefs[c.operation] = int(c.number);
        }
    }
}

bool setupEngine(Engine& engine, const RunOptions& opt, std::string& error) {
    // Headless runs keep the console for what the run is asked to print: the
    // log is in the trace.
    engine.setQuiet(opt.headless ? !opt.verbose : opt.quiet);
    engine.setDebugLog(opt.debugLog);
    registerEngineTypes(engine);
    registerGameTypes(engine.registry());
    std::error_code ec;
    // An explicit --content is used as given; otherwise the search gets the program's path and the
    // working directory. The error_code overload yields an empty path instead of throwing when the
    // working directory cannot be read.
    const std::string content =
        !opt.content.empty() ? opt.content : findContentFolder(opt.program, std::filesystem::current_path(ec).string());
    engine.content().setRoot(content);
    if (opt.recordedPrefs) {
        // Filled before the trace opens: the session's trace did not see
        // these values being written either.
        engine.prefs().open(std::string());
        for (const auto& [key, value] : opt.startPrefs) engine.prefs().setInt(key, value);
    }
    if (!opt.trace.empty() && !engine.trace().open(opt.trace)) {
        error = "trace: " + engine.trace().error();
        return false;
    }
    // Without a given seed the clock supplies one, so such runs differ from each other. A given 0
    // is used as it stands.
    uint64_t seed = opt.seedGiven ? opt.seed : uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    engine.random().reseed(seed);
    // A recording's store was already opened and filled above. Otherwise an in-memory request wins
    // over a --prefs file, and the default path is used when neither is set.
    if (!opt.recordedPrefs)
        engine.prefs().open(opt.prefsInMemory ? std::string()
                                              : (opt.prefs.empty() ? Preferences::defaultPath() : opt.prefs));
    // A missing build list is only logged, since a scene can still be named directly; one that is
    // present but does not load fails the set-up.
    if (engine.content().exists("build.json")) {
        try {
            engine.content().loadBuildList();
        } catch (const LoadError& e) {
            error = e.what();
            return false;
        }
    } else {
        engine.log("No build list (build.json) in " + content + ": only scenes named with --scene can run");
    }
    return true;
}

// A single step command anywhere makes the whole script a recording, which runHeadless then drives
// through nextFrame instead of apply.
InputPlayer::InputPlayer(std::vector<InputCommand> commands) : m_cmds(std::move(commands)) {
    m_stepped = std::any_of(m_cmds.begin(), m_cmds.end(), [](auto& c) { return c.kind == InputCommand::Step; });
}

// Applies one command; false for a quit.
bool InputPlayer::take(Engine& engine, const InputCommand& c) {
    // The stick keeps its position until another command changes it, while a press lasts one frame
    // because apply and nextFrame clear it first. Two presses taken for the same frame leave only
    // the later one.
    InputState& in = engine.services().input;
    switch (c.kind) {
        case InputCommand::Joystick: in.joystick = c.stick; break;
        case InputCommand::Press: in.pressedOperation = c.operation; break;
        case InputCommand::Quit: return false;
        case InputCommand::Step:
        case InputCommand::Seed:
        case InputCommand::Scene:
        case InputCommand::Pref: break;  // the frame loop and the set-up take these
    }
    return true;
}

// Relies on the commands being in time order, as the loop stops at the first one not yet due. The
// small tolerance keeps rounding in the accumulated time from delaying a command by a frame. Once
// the script is used up this still returns true, so the run continues with the last stick
// position.
bool InputPlayer::apply(Engine& engine, double now) {
    engine.services().input.pressedOperation.clear();
    while (m_next < m_cmds.size() && m_cmds[m_next].time <= now + 1e-9)
        if (!take(engine, m_cmds[m_next++])) return false;
    return true;
}

// Ignores the commands' times: the step lines alone divide the script into frames. Commands after
// the last step are still applied, but no frame follows them. `dt` is left unchanged when the
// result is false.
bool InputPlayer::nextFrame(Engine& engine, float& dt) {
    engine.services().input.pressedOperation.clear();
    while (m_next < m_cmds.size()) {
        const InputCommand& c = m_cmds[m_next++];
        if (c.kind == InputCommand::Step) {
            dt = c.dt;
            return true;
        }
        if (!take(engine, c)) return false;
    }
    return false;
}

// The C++ class behind a stored type name, as a reader looks it up ("rb::EnemyMelee").
static std::string cppName(std::type_index type) {
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter. If it fails, the
    // raw type name is returned instead.
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

// One field's line, with what a designer writes for it: the enum's values,
// the type a reference wants, the keys of a record (indented below it).
static void describeField(const Registry& registry, const TypeInfo& type, const FieldInfo& f, const std::string& path,
                          bool needed, const std::string& indent, std::string& out) {
    // `path` is the dotted route from the component, such as `a.b` for key `b` of record `a`, and
    // must match an entry in type.needed exactly. Once a record is needed, the mark passes down to
    // every key below it.
    needed = needed || std::find(type.needed.begin(), type.needed.end(), path) != type.needed.end();
    out += indent + "- `" + f.name + "`: " + f.typeName;
    // A type name stored with the field takes precedence over its C++ type. For the latter,
    // typeid(void) means there is no reference, and a target missing from the registry is shown by
    // its C++ name.
    if (!f.refTypeName.empty()) {
        out += " to `" + f.refTypeName + "`";
    } else if (f.refType != typeid(void)) {
        const TypeInfo* target = registry.find(f.refType);
        out += " to `" + (target ? target->name : cppName(f.refType)) + "`";
    }
    if (!f.enumValues.empty()) {
        out += ":";
        for (size_t i = 0; i < f.enumValues.size(); ++i) out += (i ? ", `" : " `") + f.enumValues[i] + "`";
    }
    if (needed) out += " (needed)";
    out += "\n";
    if (f.record)
        for (auto& sub : f.record->fields)
            describeField(registry, type, sub, path + "." + sub.name, needed, indent + "  ", out);
}

std::string describeTypes(const Registry& registry) {
    std::string out =
        "# Component types\n\nGenerated by `build/roombrawl --describe-types`. Each heading is the stored name that "
        "scene files, templates and calls by name use; under it, the C++ class that implements it. A field marked "
        "(needed) is a reference a level must set: `roombrawl --check-content` reports it when it is unset (for a "
        "list, an entry left null). Records list their keys below them.\n";
    // Sorting by stored name keeps the text the same whatever order the registry returns its types
    // in.
    auto types = registry.all();
    std::sort(types.begin(), types.end(), [](auto* a, auto* b) { return a->name < b->name; });
    for (const TypeInfo* t : types) {
        out += "\n## " + t->name + "\n\nC++: `" + cppName(t->type) + "`\n\n";
        if (t->record.fields.empty()) out += "No scene-set fields.\n";
        for (auto& f : t->record.fields) describeField(registry, *t, f, f.name, false, "", out);
        if (!t->operations.empty()) {
            std::vector<std::string> ops;
            for (auto& [n, fn] : t->operations) ops.push_back(n);
            std::sort(ops.begin(), ops.end());
            out += "\nNamed operations:";
            for (auto& n : ops) out += " `" + n + "`";
            out += "\n";
        }
    }
    auto assets = registry.allAssets();
    std::sort(assets.begin(), assets.end(), [](auto* a, auto* b) { return a->record.name < b->record.name; });
    out += "\n# Data assets\n\nFiles of their own (`{\"type\": \"Name\", ...}`), named by `{\"asset\": \"path\"}`.\n";
    for (const Registry::AssetType* a : assets) {
        out += "\n## " + a->record.name + "\n\nC++: `" + cppName(a->type) + "`\n\n";
        // An empty TypeInfo has no needed list, so no asset field gets the "(needed)" mark.
        TypeInfo none;
        for (auto& f : a->record.fields) describeField(registry, none, f, f.name, false, "", out);
    }
    return out;
}

// The failure test follows the close because closing can itself fail. The result serves directly
// as the exit code.
int closeTrace(Engine& engine) {
    engine.trace().close();
    if (!engine.trace().failed()) return 0;
    std::fprintf(stderr, "trace: %s (the records written before it are whole)\n", engine.trace().error().c_str());
    return 1;
}

// Expects an engine that setupEngine has prepared. Returns 2 when the scene does not load,
// otherwise the result of closeTrace.
int runHeadless(Engine& engine, const RunOptions& opt, std::vector<InputCommand> input) {
    engine.services().headless = true;
    if (!engine.scenes().loadNow(opt.scene)) {
        std::fprintf(stderr, "Scene not loaded: %s\n", engine.scenes().lastError().c_str());
        closeTrace(engine);
        return 2;
    }
    InputPlayer player(std::move(input));
    PoseSampler poses(opt.tracePoses);
    // A run whose trace can no longer be written has lost what it is for: it stops.
    if (player.stepped()) {
        // A recording: its own frames, as the window ran them.
        float dt = 0.f;
        // nextFrame stands last because it consumes commands and changes the input state; when an
        // earlier condition ends the run, the script is left untouched.
        while (!engine.quitRequested() && !engine.trace().failed() &&
               (opt.seconds < 0 || engine.time().unscaledTime < opt.seconds) && player.nextFrame(engine, dt)) {
            engine.frame(dt);
            poses.afterFrame(engine);
        }
        return closeTrace(engine);
    }
    const float dt = 1.f / float(opt.fps);
    // With no time limit the run is capped at 5,184,000 frames, a day at 60 frames per second.
    // Adding 0.5 rounds to the nearest frame: 0.29 s at 100 fps multiplies to just under 29, which
    // plain truncation would turn into 28.
    const long maxFrames = opt.seconds < 0 ? 60L * 60 * 60 * 24 : long(opt.seconds * opt.fps + 0.5);
    for (long f = 0; f < maxFrames && !engine.quitRequested() && !engine.trace().failed(); ++f) {
        // Input is applied before the frame that should see it, so a quit ends the run without
        // another frame.
        if (!player.apply(engine, engine.time().unscaledTime)) break;
        engine.frame(dt);
        poses.afterFrame(engine);
    }
    return closeTrace(engine);
}

}  // namespace rb
