// Every scene file that ships loads and plays its first seconds cleanly: the
// stick pushed (the level starts) and let go, with no null reference, no
// exception, no failed spawn and no trigger or operation that does not exist.
#include <algorithm>
#include <filesystem>

#include "tests/game/game_test_support.h"
#include "tests/support/logged_errors.h"

namespace rb::test {
namespace {

std::vector<std::string> shippedScenes() {
    std::vector<std::string> names;
    for (const auto& f : std::filesystem::directory_iterator(sourceDir() + "/content/scenes"))
        if (f.path().extension() == ".json") names.push_back(f.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class ShippedScene : public GameTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(ShippedScene, LoadsAndPlaysItsFirstSecondsWithoutAnError) {
    useContent("");
    ASSERT_TRUE(engine->scenes().loadNow(GetParam())) << engine->scenes().lastError();
    engine->services().input.joystick = vec2(0.3f, 0.8f);
    runSeconds(1.0);
    engine->services().input.joystick = vec2(0.f);
    runSeconds(5.0);
    const auto errors = loggedErrors(trace);
    EXPECT_TRUE(errors.empty()) << errors.size() << " error lines, the first: " << errors.front();
}

INSTANTIATE_TEST_SUITE_P(Content, ShippedScene, ::testing::ValuesIn(shippedScenes()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace rb::test
