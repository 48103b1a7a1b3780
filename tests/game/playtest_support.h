#pragma once
// The recorded playtests (tests/data/playtest/<level>.input) and the levels
// they play, for the tests that replay them.
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/input_script.h"
#include "app/runner.h"
#include "tests/engine/test_support.h"

namespace rb::test {

// The levels of the build list, in order ("Home" left out).
inline std::vector<std::string> campaignLevels() {
    std::ifstream in(sourceDir() + "/content/build.json");
    std::vector<std::string> out;
    if (!in) return out;
    nlohmann::json list = nlohmann::json::parse(in, nullptr, false);
    if (list.is_discarded() || !list.contains("scenes")) return out;
    for (auto& name : list["scenes"])
        if (name.is_string() && name.get<std::string>() != "Home") out.push_back(name.get<std::string>());
    return out;
}

inline std::string playtestScriptPath(const std::string& level) {
    return sourceDir() + "/tests/data/playtest/" + level + ".input";
}

// The headless runner's options for a run of `level` with `seed`.
inline RunOptions playtestOptions(const std::string& level, uint64_t seed) {
    RunOptions opt;
    opt.headless = true;
    opt.quiet = true;
    opt.seed = seed;
    opt.seedGiven = true;
    opt.prefsInMemory = true;
    opt.scene = level;
    opt.content = sourceDir() + "/content";
    return opt;
}

// A level's recorded playtest: its commands and the seed its first line names.
inline bool readPlaytest(const std::string& level, std::vector<InputCommand>& input, uint64_t& seed,
                         std::string& error) {
    std::ifstream in(playtestScriptPath(level));
    if (!in) {
        error = playtestScriptPath(level) + ": every level of the build list needs a recorded playtest";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    const std::string first = text.str().substr(0, text.str().find('\n'));
    const size_t at = first.rfind("seed ");
    if (at == std::string::npos) {
        error = "the first line names the seed: " + first;
        return false;
    }
    seed = std::stoull(first.substr(at + 5));
    return parseInputScript(text.str(), input, error);
}

}  // namespace rb::test
