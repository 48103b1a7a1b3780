// Room Brawl: the game binary. Windowed by default; --headless for tests and
// level checks without a screen.
#include <chrono>
#include <cstdio>

#include "app/content_check.h"
#include "app/content_location.h"
#include "app/runner.h"

int main(int argc, char** argv) {
    rb::RunOptions opt;
    std::string error;
    if (!rb::parseOptions(argc, argv, opt, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return error.rfind("usage", 0) == 0 ? 0 : 2;
    }
    opt.program = rb::programPath(argv[0]);
    std::vector<rb::InputCommand> input;
    if (!opt.input.empty()) {
        std::string text;
        if (!rb::readInputScript(opt.input, text, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
        if (!rb::parseInputScript(text, input, error)) {
            std::fprintf(stderr, "%s: %s\n", opt.input.c_str(), error.c_str());
            return 2;
        }
    }
    rb::takeSessionSettings(input, opt);
    // Chosen here rather than by the set-up, so that a recording can name it.
    if (!opt.seedGiven) {
        opt.seed = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
        opt.seedGiven = true;
    }
    rb::Engine engine;
    if (!rb::setupEngine(engine, opt, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    if (opt.describeTypes) {
        std::fputs(rb::describeTypes(engine.registry()).c_str(), stdout);
        return 0;
    }
    // The one scene named, or everything in the folder.
    if (opt.checkContent) return rb::runContentCheck(engine, opt.sceneGiven ? opt.scene : std::string());
    if (opt.headless) return rb::runHeadless(engine, opt, std::move(input));
    return rb::runWindowed(engine, opt, std::move(input));
}
