#pragma once
// roombrawl --check-content: reads every scene of the build list and every
// template of the content folder without playing them, and reports what would
// go wrong in play, each fault with its file and object.
#include <string>
#include <vector>

namespace rb {

class Engine;

// The faults of the engine's content folder, one line each; empty when clean.
std::vector<std::string> checkContent(Engine& engine);

// Prints the faults (or a summary) to standard output; 0 only when clean.
int runContentCheck(Engine& engine);

}  // namespace rb
