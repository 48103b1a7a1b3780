// The headless input script: parsing, refusal of malformed lines, replay.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "app/input_script.h"
#include "app/runner.h"
#include "engine/core/services.h"
#include "engine/platform/preferences.h"

namespace rb::test {
namespace {

// Six lines give four commands: the comment line and the blank one give none, and the trailing
// comment after the second joystick is cut off.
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
    // Formatting each command and parsing the result again must lose no line; the exact values are
    // compared in the recordings test below.
    for (auto& c : cmds) text += formatInputCommand(c) + "\n";
    ASSERT_TRUE(parseInputScript(text, again, err)) << err;
    EXPECT_EQ(again.size(), cmds.size());
}

// One refused script and a fragment that its error message has to contain.
struct BadLine {
    const char* text;
    const char* expected;
};

class BadScripts : public ::testing::TestWithParam<BadLine> {};

// A fragment is searched for rather than the whole message, so a case pins just the part it names:
// the line number, the reason or both.
TEST_P(BadScripts, AreRefusedWithTheirLineNumber) {
    std::vector<InputCommand> cmds;
    std::string err;
    EXPECT_FALSE(parseInputScript(GetParam().text, cmds, err));
    EXPECT_NE(err.find(GetParam().expected), std::string::npos) << err;
}

// The two-line cases start with a good line, so the number reported has to be that of the faulty
// line and not always 1. 99999999999 has the right form but does not fit a 32-bit int. In the last
// case the times are all 0, so it is the place after a step, not the time, that makes the scene
// line wrong.
INSTANTIATE_TEST_SUITE_P(Lines, BadScripts,
                         ::testing::Values(BadLine{"0 joystick 1\n", "line 1"},
                                           BadLine{"0 quit\nsoon quit\n", "line 2"},
                                           BadLine{"1 quit\n0.5 quit\n", "line 2: times must not go backwards"},
                                           BadLine{"0 joystick 2 0\n", "-1..1"},
                                           BadLine{"0 dance\n", "unknown command"}, BadLine{"0 press\n", "line 1"},
                                           BadLine{"0 step\n", "line 1: expected: <seconds> step <dt>"},
                                           BadLine{"0 quit\n0 step 0\n", "line 2: a step lies in 0..1"},
                                           BadLine{"0 step 2.5\n", "line 1: a step lies in 0..1"},
                                           BadLine{"0 seed -3\n", "line 1: expected: 0 seed"},
                                           BadLine{"0 pref lvl two\n", "line 1: expected: 0 pref"},
                                           BadLine{"0 pref lvl 99999999999\n", "line 1: expected: 0 pref"},
                                           BadLine{"0 scene\n", "line 1: expected: 0 scene"},
                                           BadLine{"0 seed 1\n0 step 0.1\n0 scene Home\n",
                                                   "line 3: seed, scene and pref lines come before the input"}));

// The settings lines are parsed as ordinary commands; takeSessionSettings then carries them into
// the options, and only where the command line has left them open.
TEST(InputScript, ARecordingsFirstLinesSetUpTheRunUnlessTheCommandLineSaysOtherwise) {
    std::vector<InputCommand> cmds;
    std::string err;
    ASSERT_TRUE(
        parseInputScript("0 seed 123456789012\n0 scene Level2\n0 pref lvl 2\n0 pref vol 0\n0 step 0.02\n", cmds, err))
        << err;
    RunOptions fresh;
    takeSessionSettings(cmds, fresh);
    // This seed needs more than 32 bits, so a narrower type anywhere on the way would change it.
    EXPECT_EQ(fresh.seed, 123456789012u);
    EXPECT_TRUE(fresh.seedGiven);
    EXPECT_EQ(fresh.scene, "Level2");
    EXPECT_TRUE(fresh.recordedPrefs);
    EXPECT_EQ(fresh.startPrefs, (std::map<std::string, int>{{"lvl", 2}, {"vol", 0}}));

    RunOptions given;
    // The count passed to parseOptions includes the program name, as in main. The strings are
    // literals behind a const_cast, so the parser must not write to them.
    const char* argv[] = {"roombrawl", "--seed", "5", "--scene", "Level1"};
    ASSERT_TRUE(parseOptions(5, const_cast<char**>(argv), given, err)) << err;
    // The options are parsed first and the recording is applied second; the seed 5 and Level1 have
    // to survive the recorded 123456789012 and Level2.
    takeSessionSettings(cmds, given);
    EXPECT_EQ(given.seed, 5u);
    EXPECT_EQ(given.scene, "Level1");

    // The recorded preferences are the whole store, kept in memory.
    Engine engine;
    ASSERT_TRUE(setupEngine(engine, fresh, err)) << err;
    // The whole map is compared, so a preference that came from anywhere but the recording would
    // fail here. The empty path means there is no file to write to.
    EXPECT_EQ(engine.prefs().values(), fresh.startPrefs);
    EXPECT_TRUE(engine.prefs().path().empty());
}

// A replay only repeats the run if each stick value and step comes back as the same float, so the
// comparisons are exact. 0.123456789f and 1/59.7 cannot be held in four decimals and must be
// written with more digits.
TEST(InputScript, RecordingsGiveBackTheExactValuesTheWindowSaw) {
    std::vector<InputCommand> cmds = {{InputCommand::Joystick, 0.0, vec2(0.123456789f, -0.7071068f), {}},
                                      {InputCommand::Step, 0.0, vec2(0.f), {}},
                                      {InputCommand::Joystick, 0.0171, vec2(0.25f, 1.f), {}}};
    // The initialisers above stop before dt, so the step's length is filled in separately.
    cmds[1].dt = 1.f / 59.7f;
    std::string text;
    for (auto& c : cmds) text += formatInputCommand(c) + "\n";
    // Values four decimals hold exactly stay short.
    EXPECT_NE(text.find("joystick 0.2500 1.0000"), std::string::npos) << text;
    std::vector<InputCommand> again;
    std::string err;
    ASSERT_TRUE(parseInputScript(text, again, err)) << err;
    ASSERT_EQ(again.size(), cmds.size());
    EXPECT_EQ(again[0].stick, cmds[0].stick);
    EXPECT_EQ(again[1].kind, InputCommand::Step);
    EXPECT_EQ(again[1].dt, cmds[1].dt);
    EXPECT_EQ(again[2].stick, cmds[2].stick);
}

// A step is the float the frame runs: one that is 0 as a float (1e-46) is
// refused, and every step taken is written back in a form read as the same.
TEST(InputScript, AStepIsAPositiveFloatAndReadsBackAsWritten) {
    std::vector<InputCommand> cmds;
    std::string err;
    // The smallest positive float is about 1.4e-45. 1e-46 rounds down to 0, while 1e-45, the first
    // value of the loop below, rounds up to that smallest float and is accepted.
    EXPECT_FALSE(parseInputScript("0 step 1e-46\n", cmds, err));
    EXPECT_NE(err.find("line 1: a step of 1e-46 s is 0 as a float"), std::string::npos) << err;
    // The first two are subnormal floats, where few digits are left and a short decimal form could
    // read back as a different value; 1 is the largest step allowed.
    for (const char* dt : {"1e-45", "3e-39", "0.0166667", "1"}) {
        std::vector<InputCommand> read, again;
        ASSERT_TRUE(parseInputScript(std::string("0 step ") + dt + "\n", read, err)) << dt << ": " << err;
        ASSERT_TRUE(parseInputScript(formatInputCommand(read[0]) + "\n", again, err)) << dt << ": " << err;
        EXPECT_GT(read[0].dt, 0.f) << dt;
        EXPECT_EQ(again[0].dt, read[0].dt) << dt;
    }
}

// The script makes three frames: joystick with 0.03, press with 0.01, and 0.02 with no new input.
// Then the quit stops it, so the step of 0.5 never becomes a frame.
TEST(InputScript, ASteppedScriptRunsFrameByFrameInItsOwnOrder) {
    std::vector<InputCommand> cmds;
    std::string err;
    // The seconds only inform: the lines up to a step make up its frame.
    ASSERT_TRUE(
        parseInputScript("0 joystick 1 0\n0 step 0.03\n0.03 press restart\n0.03 step 0.01\n"
                         "0.04 step 0.02\n0.06 quit\n0.06 step 0.5\n",
                         cmds, err))
        << err;
    Engine engine;
    InputPlayer player(cmds);
    // The step lines make the script a stepped one; an empty script, checked at the end, is not.
    ASSERT_TRUE(player.stepped());
    InputState& in = engine.services().input;
    float dt = 0;
    // nextFrame puts the frame's input into the engine's services and its length into dt. The test
    // runs no engine frame of its own between the calls, so the press has to be cleared by the
    // player itself.
    ASSERT_TRUE(player.nextFrame(engine, dt));
    EXPECT_FLOAT_EQ(dt, 0.03f);
    EXPECT_EQ(in.joystick, vec2(1, 0));
    EXPECT_EQ(in.pressedOperation, "");
    ASSERT_TRUE(player.nextFrame(engine, dt));
    EXPECT_FLOAT_EQ(dt, 0.01f);
    EXPECT_EQ(in.pressedOperation, "restart");
    ASSERT_TRUE(player.nextFrame(engine, dt));
    EXPECT_FLOAT_EQ(dt, 0.02f);
    EXPECT_EQ(in.pressedOperation, "") << "a press lasts one frame";
    EXPECT_FALSE(player.nextFrame(engine, dt)) << "the quit ends it, before the last step";
    EXPECT_FALSE(InputPlayer({}).stepped());
}

// --input reads a regular file of a script's size; a folder, a pipe with no
// writer (which would block the open), a device that never ends and a file
// too large are refused at once with a message.
TEST(InputScript, OnlyARegularFileOfAScriptsSizeIsRead) {
    namespace fs = std::filesystem;
    // mkdtemp replaces the X characters in place, so it needs a writable string, and dir can only
    // be taken from it afterwards.
    std::string pattern = (fs::temp_directory_path() / "rb-input-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    const fs::path dir = pattern;
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // it is read.
    std::ofstream(dir / "run.input") << "0.5 joystick 0 1\n";
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    std::ofstream(dir / "huge.input").close();
    // One byte over the limit, the smallest size that must be refused.
    fs::resize_file(dir / "huge.input", kMaxInputScriptBytes + 1);  // sparse: nothing on disk
    std::string text, err;
    ASSERT_TRUE(readInputScript((dir / "run.input").string(), text, err)) << err;
    EXPECT_EQ(text, "0.5 joystick 0 1\n");
    struct Case {
        std::string path;
        const char* refusal;
    } cases[] = {{dir.string(), "is a folder, not an input script"},
                 {(dir / "fifo").string(), "is not a regular file, not an input script"},
                 {"/dev/zero", "is not a regular file, not an input script"},
                 {(dir / "huge.input").string(), "is larger than 256 MB"},
                 {(dir / "none.input").string(), "cannot read input file"}};
    // text still holds the script read above, so finding it empty after the first case shows that
    // a refusal clears it. The checks are EXPECT, not ASSERT, so a failing case still reaches the
    // removal of the folder.
    for (const Case& c : cases) {
        EXPECT_FALSE(readInputScript(c.path, text, err)) << c.path;
        EXPECT_NE(err.find(c.path), std::string::npos) << err;
        EXPECT_NE(err.find(c.refusal), std::string::npos) << err;
        EXPECT_TRUE(text.empty()) << c.path;
    }
    fs::remove_all(dir);
}

// A misspelt name must be reported and not skipped, and a known name with a value that is no
// number is refused as well. The last set mixes a flag without a value and options with one, so a
// flag that swallowed the next word would show.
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
