// Room Brawl in a browser page: the program the page loads. The page's address
// gives the options (web/shell.js). Unlike main.cpp, the engine lives on the
// heap and main returns at once: the browser calls the frame loop afterwards,
// and leaving main must not take the engine with it.
#include <cstdio>

#include "app/runner.h"

int main(int argc, char** argv) {
    rb::RunOptions opt;
    std::string error;
    if (!rb::parseOptions(argc, argv, opt, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    std::vector<rb::InputCommand> input;
    if (!opt.input.empty()) {
        std::string text;
        if (!rb::readInputScript(opt.input, text, error) || !rb::parseInputScript(text, input, error)) {
            std::fprintf(stderr, "%s: %s\n", opt.input.c_str(), error.c_str());
            return 2;
        }
    }
    auto* engine = new rb::Engine;  // for as long as the page is open
    if (!rb::setupEngine(*engine, opt, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    if (opt.headless) return rb::runHeadless(*engine, opt, std::move(input));
    return rb::runWindowed(*engine, opt, std::move(input));
}
