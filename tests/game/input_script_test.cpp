// The headless input script: parsing, refusal of malformed lines, replay.
#include <gtest/gtest.h>

#include "app/input_script.h"
#include "app/runner.h"

namespace rb::test {
namespace {

TEST(InputScript, ParsesCommandsAndComments) {
    std::vector<InputCommand> cmds;
    std::string err;
    ASSERT_TRUE(parseInputScript(
        "# warm up\n0.5 joystick 0 1\n\n2 joystick -0.5 0.25 # half\n3 press restart\n4 quit\n", cmds, err))
        << err;
    ASSERT_EQ(cmds.size(), 4u);
    EXPECT_EQ(cmds[0].kind, InputCommand::Joystick);
    EXPECT_FLOAT_EQ(cmds[1].stick.x, -0.5f);
    EXPECT_EQ(cmds[2].operation, "restart");
    EXPECT_EQ(cmds[3].kind, InputCommand::Quit);
    std::vector<InputCommand> again;
    std::string text;
    for (auto& c : cmds) text += formatInputCommand(c) + "\n";
    ASSERT_TRUE(parseInputScript(text, again, err)) << err;
    EXPECT_EQ(again.size(), cmds.size());
}

struct BadLine {
    const char* text;
    const char* expected;
};

class BadScripts : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadScripts, AreRefusedWithTheirLineNumber) {
    std::vector<InputCommand> cmds;
    std::string err;
    EXPECT_FALSE(parseInputScript(GetParam().text, cmds, err));
    EXPECT_NE(err.find(GetParam().expected), std::string::npos) << err;
}

INSTANTIATE_TEST_SUITE_P(Lines, BadScripts,
                         ::testing::Values(BadLine{"0 joystick 1\n", "line 1"},
                                           BadLine{"0 quit\nsoon quit\n", "line 2"},
                                           BadLine{"1 quit\n0.5 quit\n", "line 2: times must not go backwards"},
                                           BadLine{"0 joystick 2 0\n", "-1..1"},
                                           BadLine{"0 dance\n", "unknown command"}, BadLine{"0 press\n", "line 1"}));

TEST(Options, UnknownAndMalformedOptionsAreRefused) {
    RunOptions o;
    std::string err;
    const char* a1[] = {"roombrawl", "--sconds", "3"};
    EXPECT_FALSE(parseOptions(3, const_cast<char**>(a1), o, err));
    EXPECT_NE(err.find("unknown option '--sconds'"), std::string::npos);
    const char* a2[] = {"roombrawl", "--seconds", "abc"};
    EXPECT_FALSE(parseOptions(3, const_cast<char**>(a2), o, err));
    const char* a3[] = {"roombrawl", "--headless", "--seconds", "2.5", "--scene", "Level2", "--seed", "9"};
    ASSERT_TRUE(parseOptions(8, const_cast<char**>(a3), o, err)) << err;
    EXPECT_TRUE(o.headless);
    EXPECT_DOUBLE_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.scene, "Level2");
    EXPECT_EQ(o.seed, 9u);
}

}  // namespace
}  // namespace rb::test
