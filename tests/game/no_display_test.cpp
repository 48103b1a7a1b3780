// With no display the windowed game says so and stops, instead of running
// unseen on SDL's offscreen driver; asked for (--offscreen, or the driver
// named in SDL_VIDEODRIVER), it runs there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "app/runner.h"
#include "tests/engine/test_support.h"

namespace rb::test {
namespace {

// Sets or clears an environment variable for one scope.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~EnvVar() {
        if (m_old) ::setenv(m_name, m_old->c_str(), 1);
        else ::unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

int runWindowedFor(bool offscreen, std::string& console) {
    RunOptions opt;
    opt.scene = "ScreenTest";
    opt.seconds = 0.05;
    opt.seedGiven = true;
    opt.offscreen = offscreen;
    opt.quiet = true;
    opt.content = sourceDir() + "/content";
    opt.prefsInMemory = true;
    Engine engine;
    std::string err;
    EXPECT_TRUE(setupEngine(engine, opt, err)) << err;
    ::testing::internal::CaptureStderr();
    int rc = runWindowed(engine, opt, {});
    console = ::testing::internal::GetCapturedStderr();
    return rc;
}

TEST(NoDisplay, WindowedGameRefusesToRunUnseenUnlessAsked) {
    EnvVar noX("DISPLAY", nullptr), noWayland("WAYLAND_DISPLAY", nullptr), audio("SDL_AUDIODRIVER", "dummy");
    std::string console;
    {
        EnvVar unset("SDL_VIDEODRIVER", nullptr);
        EXPECT_EQ(runWindowedFor(false, console), 2);
        EXPECT_NE(console.find("no display"), std::string::npos) << console;
        EXPECT_NE(console.find("--headless"), std::string::npos) << console;
        EXPECT_NE(console.find("--offscreen"), std::string::npos) << console;
    }
    // Asked for: the run goes ahead (and ends after its seconds), unless the
    // offscreen driver itself cannot give a GL context on this machine.
    for (const char* driver : {static_cast<const char*>(nullptr), "offscreen"}) {
        EnvVar named("SDL_VIDEODRIVER", driver);
        int rc = runWindowedFor(driver == nullptr, console);
        EXPECT_EQ(console.find("no display"), std::string::npos) << console;
        if (console.find("context") == std::string::npos) {
            EXPECT_EQ(rc, 0) << console;
        }
    }
}

}  // namespace
}  // namespace rb::test
