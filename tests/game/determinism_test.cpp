// The same seed, input and content give a byte-identical trace.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/runner.h"
#include "tests/engine/test_support.h"

namespace rb::test {
namespace {

namespace fs = std::filesystem;

// Plays one headless session of 8 seconds from a seed and an input script and returns its whole
// trace as a string; the test calls it twice and compares the bytes. Both runs use the same
// directory, so the stored preferences are deleted first, or the second run would start from what
// the first one saved.
std::string runOnce(const fs::path& dir, uint64_t seed, const std::string& script) {
    fs::remove(dir / "prefs.json");
    RunOptions opt;
    opt.headless = true;
    opt.quiet = true;
    opt.seconds = 8;
    opt.seed = seed;
    opt.seedGiven = true;
    opt.content = sourceDir() + "/content";
    opt.prefs = (dir / "prefs.json").string();
    opt.trace = (dir / "trace.jsonl").string();
    std::vector<InputCommand> input;
    std::string err;
    EXPECT_TRUE(parseInputScript(script, input, err)) << err;
    {
        // The inner block destroys the engine before the trace is read back.
        Engine engine;
        EXPECT_TRUE(setupEngine(engine, opt, err)) << err;
        EXPECT_EQ(runHeadless(engine, opt, input), 0);
    }
    std::ifstream in(dir / "trace.jsonl");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(Determinism, SameSeedAndInputGiveTheSameTrace) {
    fs::path dir = fs::temp_directory_path() / ("rb_det_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string script = "0.5 joystick 0 1\n1.5 joystick 1 0.3\n3 joystick -0.7 -0.7\n5 joystick 0 0\n";
    std::string a = runOnce(dir, 11, script);
    std::string b = runOnce(dir, 11, script);
    // Two empty traces would be equal as well, so the size and the start event show that a session
    // really ran.
    EXPECT_GT(a.size(), 500u);
    EXPECT_NE(a.find("\"name\":\"Gamestart\""), std::string::npos);
    EXPECT_EQ(a, b);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace rb::test
