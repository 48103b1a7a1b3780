// What counts as an error line for every "this run logged no error" check: each
// marker in a log record, and nothing else, so a clean-run assertion can fail.
#include "tests/support/logged_errors.h"

#include <gtest/gtest.h>

namespace rb::test {
namespace {

struct Line {
    const char* record;
    bool error;
};

const Line kLines[] = {
    {R"j({"t":0.0167,"frame":1,"kind":"log","text":"NullReferenceException: Gamemanager.player is missing on 'Managers' in start"})j",
     true},
    {R"j({"t":0.5000,"frame":30,"kind":"log","text":"Exception in SoundManager.dead on 'Managers': bad clip"})j", true},
    {R"j({"t":0.0000,"frame":0,"kind":"log","text":"Scene not loaded: scenes/Level9.json: no such file"})j", true},
    {R"j({"t":1.2000,"frame":72,"kind":"log","text":"Spawn failed: templates/ragdoll.json: no such file"})j", true},
    {R"j({"t":0.1000,"frame":6,"kind":"log","text":"Animator on 'Player': unknown trigger 'jump' ignored (animations/character.json)"})j",
     true},
    {R"j({"t":0.1000,"frame":6,"kind":"log","text":"Trying to invoke MatchController.reload: no such operation"})j",
     true},
    // Ordinary log lines, and a marker outside a log record, are not errors.
    {R"j({"t":0.1000,"frame":6,"kind":"log","text":"findgun called"})j", false},
    {R"j({"t":0.1000,"frame":6,"kind":"log","text":"Animator on 'Player' has no controller; trigger 'idle' ignored"})j",
     false},
    {R"j({"t":0.1000,"frame":6,"kind":"text","object":"Managers/Kills","value":"NullReferenceException"})j", false},
    {R"j({"t":0.1000,"frame":6,"kind":"event","name":"Spawn failed"})j", false},
};

TEST(LoggedErrors, EachMarkerInALogRecordIsAnErrorAndNothingElseIs) {
    for (const Line& l : kLines) EXPECT_EQ(isErrorLine(l.record), l.error) << l.record;
}

TEST(LoggedErrors, KeepsTheErrorLinesOfATraceInTheirOrder) {
    std::vector<std::string> trace;
    std::vector<std::string> expected;
    for (const Line& l : kLines) {
        trace.push_back(l.record);
        if (l.error) expected.push_back(l.record);
    }
    EXPECT_EQ(loggedErrors(trace), expected);
    EXPECT_TRUE(loggedErrors({}).empty());
}

}  // namespace
}  // namespace rb::test
