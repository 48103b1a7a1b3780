/*
 * Satisfies the windowed entry point without a window: prints a message and returns 2.
 */
#include "app/runner.h"
#include <cstdio>
namespace rb {
int runWindowed(Engine& engine, const RunOptions& opt, std::vector<InputCommand> input) {
    (void)engine; (void)opt; (void)input;
    std::fprintf(stderr, "the windowed shell is not built yet; use --headless\n");
    return 2;
}
}  // namespace rb
