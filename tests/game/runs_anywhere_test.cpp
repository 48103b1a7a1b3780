// The game runs from anywhere: without --content it finds the content folder
// in the current folder, beside its binary's folder or in the installed data
// folder, in that order; headless, its console stays quiet unless asked.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/content_location.h"
#include "app/runner.h"
#include "engine/scene/content.h"
#include "tests/engine/test_support.h"

namespace rb::test {
namespace {

namespace fs = std::filesystem;

// Checks where the game looks for its content folder, and that it starts and logs as it should
// once the folder is found. The location tests work in a temporary directory of their own, where
// makeContent creates folders and findContentFolder is given a program path and a current folder
// to search from. Two tests go further and set up a headless engine on the repository's own
// content, one from a changed current folder and one with the error output captured.
class ContentLocation : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folders.
        dir = fs::temp_directory_path() / ("rb_where_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "elsewhere");
    }
    void TearDown() override { fs::remove_all(dir); }
    void makeContent(const fs::path& folder) {
        fs::create_directories(folder);
        // The build list is the only file written, which is enough for the folder to be found.
        std::ofstream(folder / "build.json") << R"({"scenes": ["Home"]})";
    }
    fs::path dir;
};

TEST_F(ContentLocation, IsFoundInTheFirstPlaceThatHoldsABuildList) {
    struct Case {
        const char* name;
        std::vector<std::string> made;  // content folders that exist, relative to dir
        std::string expected;
    } cases[] = {
        {"beside the build folder", {"content"}, "content"},
        {"installed", {"share/roombrawl/content"}, "share/roombrawl/content"},
        {"current folder first", {"content", "share/roombrawl/content", "elsewhere/content"}, "elsewhere/content"},
        {"build folder before installed", {"content", "share/roombrawl/content"}, "content"},
    };
    for (const Case& c : cases) {
        // Each case needs an empty start. The content folder left by the first case would
        // otherwise win over the installed one that the second case expects.
        fs::remove_all(dir);
        fs::create_directories(dir / "elsewhere");
        for (auto& m : c.made) makeContent(dir / m);
        // The binary as installed (<prefix>/bin) or built (build/): same depth.
        std::string program = (dir / "bin" / "roombrawl").string();
        // For the program dir/bin/roombrawl the three places are dir/elsewhere/content,
        // dir/content and dir/share/roombrawl/content, in that order.
        EXPECT_EQ(findContentFolder(program, (dir / "elsewhere").string()), (dir / c.expected).string()) << c.name;
    }
}

TEST_F(ContentLocation, NoneFoundFallsBackToTheCurrentFolderName) {
    // No content folder was made, so the answer is the bare relative name and not a path below
    // dir.
    EXPECT_EQ(findContentFolder((dir / "bin/roombrawl").string(), (dir / "elsewhere").string()), "content");
}

TEST_F(ContentLocation, HeadlessGameStartsFromAnotherFolder) {
    // The real binary's folder layout: build/roombrawl beside content/.
    fs::path cwd = fs::current_path();
    // The process itself has to move here, as setupEngine is given no content folder and no
    // current folder.
    fs::current_path(dir / "elsewhere");
    RunOptions opt;
    opt.headless = true;
    opt.seconds = 0.1;
    opt.seedGiven = true;
    opt.program = sourceDir() + "/build/roombrawl";
    // Keeps the preferences inside the test's directory, which TearDown removes.
    opt.prefs = (dir / "prefs.json").string();
    Engine engine;
    std::string err;
    bool ok = setupEngine(engine, opt, err);
    // Goes back before the ASSERT, which leaves the test at once on failure. Otherwise later tests
    // would start in a folder that TearDown has deleted.
    fs::current_path(cwd);
    ASSERT_TRUE(ok) << err;
    EXPECT_EQ(engine.content().root(), sourceDir() + "/content");
    EXPECT_EQ(engine.content().buildList().front(), "Home");
}

TEST(HeadlessConsole, StaysQuietUnlessVerbose) {
    for (bool verbose : {false, true}) {
        RunOptions opt;
        opt.headless = true;
        opt.verbose = verbose;
        opt.content = sourceDir() + "/content";
        opt.prefsInMemory = true;
        opt.seedGiven = true;
        Engine engine;
        std::string err;
        ASSERT_TRUE(setupEngine(engine, opt, err)) << err;
        ::testing::internal::CaptureStderr();
        // The capture begins after the setup, so only this line's way to the console is judged.
        engine.log("a line for the console");
        std::string console = ::testing::internal::GetCapturedStderr();
        // One check covers both rounds: the text must be missing when verbose is false and present
        // when it is true.
        EXPECT_EQ(console.find("a line for the console") != std::string::npos, verbose) << console;
    }
}

}  // namespace
}  // namespace rb::test
