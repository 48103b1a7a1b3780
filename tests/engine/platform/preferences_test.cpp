// The preferences file: atomic replacement, corrupt-file recovery.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/preferences.h"

namespace rb::test {
namespace {

namespace fs = std::filesystem;

class Prefs : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("rb_prefs_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = (dir / "prefs.json").string();
        prefs.setLog([this](const std::string& s) { logs.push_back(s); });
    }
    void TearDown() override { fs::remove_all(dir); }
    static std::string read(const std::string& p) {
        std::ifstream in(p);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    fs::path dir;
    std::string file;
    Preferences prefs;
    std::vector<std::string> logs;
};

TEST_F(Prefs, ValuesSurviveAReopen) {
    ASSERT_TRUE(prefs.open(file));
    EXPECT_FALSE(prefs.hasKey("lvl"));
    EXPECT_TRUE(prefs.setInt("lvl", 3));
    EXPECT_TRUE(prefs.setInt("diamond", 125));
    Preferences again;
    ASSERT_TRUE(again.open(file));
    EXPECT_EQ(again.getInt("lvl"), 3);
    EXPECT_EQ(again.getInt("diamond"), 125);
    EXPECT_FALSE(fs::exists(file + ".tmp"));
}

TEST_F(Prefs, FailedWriteKeepsThePreviousFileWhole) {
    ASSERT_TRUE(prefs.open(file));
    prefs.setInt("lvl", 2);
    std::string before = read(file);
    // A folder where the temporary file should go makes the write fail, even for root.
    fs::create_directories(file + ".tmp");
    bool wrote = prefs.setInt("lvl", 9);
    EXPECT_FALSE(wrote);
    EXPECT_EQ(read(file), before);
    EXPECT_EQ(prefs.getInt("lvl"), 9);  // kept for this run
    EXPECT_FALSE(logs.empty());
}

TEST_F(Prefs, LeftoverTemporaryFileDoesNotMatter) {
    { std::ofstream(file + ".tmp") << "{\"lvl\": 1"; }  // a crash mid-write
    { std::ofstream(file) << "{\"lvl\": 4}"; }
    ASSERT_TRUE(prefs.open(file));
    EXPECT_EQ(prefs.getInt("lvl"), 4);
    prefs.setInt("lvl", 5);
    EXPECT_EQ(read(file).find("\"lvl\": 5") != std::string::npos, true);
}

struct Corrupt {
    const char* name;
    const char* text;
};

class CorruptPrefs : public Prefs, public ::testing::WithParamInterface<Corrupt> {};

TEST_P(CorruptPrefs, AreReportedKeptAsideAndReplacedByDefaults) {
    { std::ofstream(file) << GetParam().text; }
    EXPECT_FALSE(prefs.open(file));
    EXPECT_FALSE(prefs.hasKey("lvl"));
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find(file), std::string::npos);
    EXPECT_TRUE(fs::exists(file + ".corrupt"));
    EXPECT_EQ(read(file + ".corrupt"), GetParam().text);
    prefs.setInt("lvl", 1);
    Preferences again;
    EXPECT_TRUE(again.open(file));
    EXPECT_EQ(again.getInt("lvl"), 1);
}

INSTANTIATE_TEST_SUITE_P(Files, CorruptPrefs,
                         ::testing::Values(Corrupt{"truncated", "{\"lvl\": 3, \"dia"}, Corrupt{"empty", ""},
                                           Corrupt{"notObject", "[1,2,3]"},
                                           Corrupt{"notInteger", "{\"lvl\": \"three\"}"},
                                           Corrupt{"outOfRange", "{\"lvl\": 99999999999}"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rb::test
