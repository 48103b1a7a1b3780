#include "app/runner.h"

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
           "                 [--describe-types] [--debug-overlay] [--gles] [--offscreen]\n";
}

namespace {

// Limits of the numeric options: a year of game time, ten million frames.
constexpr double kMaxSeconds = 365.0 * 24 * 3600;
constexpr long long kMaxBenchFrames = 10'000'000;

std::string plain(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}

}  // namespace

bool parseOptions(int argc, char** argv, RunOptions& o, std::string& error) {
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
        bool padded = !v.empty() && std::isspace(static_cast<unsigned char>(v[0]));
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
        else if (a == "--seconds") {
            if (!need(i, v) || !number(a, v, 0, kMaxSeconds, d)) return false;
            o.seconds = d;
        } else if (a == "--fps") {
            if (!need(i, v) || !count(a, v, 1, 10000, n)) return false;
            o.fps = int(n);
        } else if (a == "--seed") {
            // Any 64-bit seed, written as a plain unsigned number.
            if (!need(i, v)) return false;
            char* end = nullptr;
            errno = 0;
            unsigned long long s =
                std::isdigit(static_cast<unsigned char>(v.c_str()[0])) ? std::strtoull(v.c_str(), &end, 10) : 0;
            if (!end || *end || errno == ERANGE)
                return (error = "--seed expects a whole number 0.." + std::to_string(UINT64_MAX) + ", got '" + v + "'",
                        false);
            o.seed = uint64_t(s);
            o.seedGiven = true;
        } else if (a == "--bench-frames") {
            if (!need(i, v) || !count(a, v, 1, kMaxBenchFrames, n)) return false;
            o.benchFrames = int(n);
        } else if (a == "--scene") {
            if (!need(i, o.scene)) return false;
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
            error = usageText();
            return false;
        } else {
            error = "unknown option '" + a + "'\n" + usageText();
            return false;
        }
    }
    return true;
}

bool setupEngine(Engine& engine, const RunOptions& opt, std::string& error) {
    // Headless runs keep the console for what the run is asked to print: the
    // log is in the trace.
    engine.setQuiet(opt.headless ? !opt.verbose : opt.quiet);
    registerEngineTypes(engine);
    registerGameTypes(engine.registry());
    std::error_code ec;
    const std::string content =
        !opt.content.empty() ? opt.content : findContentFolder(opt.program, std::filesystem::current_path(ec).string());
    engine.content().setRoot(content);
    if (!opt.trace.empty() && !engine.trace().open(opt.trace)) {
        error = "cannot write the trace file " + opt.trace;
        return false;
    }
    uint64_t seed = opt.seedGiven ? opt.seed : uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    engine.random().reseed(seed);
    engine.prefs().open(opt.prefsInMemory ? std::string()
                                          : (opt.prefs.empty() ? Preferences::defaultPath() : opt.prefs));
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

bool InputPlayer::apply(Engine& engine, double now) {
    InputState& in = engine.services().input;
    in.pressedOperation.clear();
    while (m_next < m_cmds.size() && m_cmds[m_next].time <= now + 1e-9) {
        const InputCommand& c = m_cmds[m_next++];
        switch (c.kind) {
            case InputCommand::Joystick: in.joystick = c.stick; break;
            case InputCommand::Press: in.pressedOperation = c.operation; break;
            case InputCommand::Quit: return false;
        }
    }
    return true;
}

// The C++ class behind a stored type name, as a reader looks it up ("rb::EnemyMelee").
static std::string cppName(std::type_index type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string describeTypes(const Registry& registry) {
    std::string out =
        "# Component types\n\nGenerated by `build/roombrawl --describe-types`. Each heading is the stored name that "
        "scene files, templates and calls by name use; under it, the C++ class that implements it.\n";
    auto types = registry.all();
    std::sort(types.begin(), types.end(), [](auto* a, auto* b) { return a->name < b->name; });
    for (const TypeInfo* t : types) {
        out += "\n## " + t->name + "\n\nC++: `" + cppName(t->type) + "`\n\n";
        if (t->record.fields.empty()) out += "No scene-set fields.\n";
        for (auto& f : t->record.fields) out += "- `" + f.name + "`: " + f.typeName + "\n";
        if (!t->operations.empty()) {
            std::vector<std::string> ops;
            for (auto& [n, fn] : t->operations) ops.push_back(n);
            std::sort(ops.begin(), ops.end());
            out += "\nNamed operations:";
            for (auto& n : ops) out += " `" + n + "`";
            out += "\n";
        }
    }
    return out;
}

int runHeadless(Engine& engine, const RunOptions& opt, std::vector<InputCommand> input) {
    engine.services().headless = true;
    if (!engine.scenes().loadNow(opt.scene)) {
        std::fprintf(stderr, "Scene not loaded: %s\n", engine.scenes().lastError().c_str());
        return 2;
    }
    InputPlayer player(std::move(input));
    const float dt = 1.f / float(opt.fps);
    const long maxFrames = opt.seconds < 0 ? 60L * 60 * 60 * 24 : long(opt.seconds * opt.fps + 0.5);
    for (long f = 0; f < maxFrames && !engine.quitRequested(); ++f) {
        if (!player.apply(engine, engine.time().unscaledTime)) break;
        engine.frame(dt);
    }
    engine.trace().close();
    return 0;
}

}  // namespace rb
