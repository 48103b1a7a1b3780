#pragma once
// roombrawl --check-content: reads every scene file and every template of the
// content folder (or the one scene named with --scene) without playing them,
// and reports what would go wrong in play, each fault with its file and
// object: errors, and warnings of what still plays.
#include <string>
#include <vector>

namespace rb {

class Engine;

struct ContentReport {
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    size_t scenes = 0, templates = 0;  // what was read
};

// The report on the engine's content folder; `onlyScene` names the one scene
// to check ("" for all of them, the templates and the build list too).
ContentReport reviewContent(Engine& engine, const std::string& onlyScene = "");

// The errors of the whole folder, one line each; empty when clean.
std::vector<std::string> checkContent(Engine& engine);

// Prints the errors, the warnings and a summary to standard output; 0 unless
// there is an error.
int runContentCheck(Engine& engine, const std::string& onlyScene = "");

}  // namespace rb
