// The preferences file: atomic replacement, corrupt-file recovery.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/preferences.h"

namespace rb::test {
namespace {

namespace fs = std::filesystem;

// Runs the preferences store against real files: reopening, failed writes, corrupt text, and paths
// that hold something other than a file. Each test works in a scratch folder named after the
// process and the test, so runs do not meet. Tests usually prepare the disk, call open, set
// values, and then look at the raw text or reopen the path with a second Preferences object. The
// log is hooked up before open is called, so messages from opening land in logs as well.
class Prefs : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("rb_prefs_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        // The name of a parameterised test contains a slash, so dir can be nested and the parent
        // has to be created too.
        fs::create_directories(dir);
        file = (dir / "prefs.json").string();
        prefs.setLog([this](const std::string& s) { logs.push_back(s); });
    }
    void TearDown() override { fs::remove_all(dir); }
    // A file that cannot be opened reads as an empty string, so existence has to be checked
    // separately.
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
    // A file that does not exist yet is a normal start, not an error.
    ASSERT_TRUE(prefs.open(file));
    EXPECT_FALSE(prefs.hasKey("lvl"));
    EXPECT_TRUE(prefs.setInt("lvl", 3));
    EXPECT_TRUE(prefs.setInt("diamond", 125));
    // A second object has only the disk to go by, so it shows that each setInt was saved without
    // any closing call.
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
    // A file size limit makes the write fail half way, even for root.
    ::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write past the limit returns an error; by default the signal would
    // end the test process.
    rlimit before_limit{};
    ::getrlimit(RLIMIT_FSIZE, &before_limit);
    rlimit tiny = before_limit;
    // Only the soft limit is lowered, which lets the process raise it again afterwards. Four bytes
    // cannot hold even the key.
    tiny.rlim_cur = 4;
    ::setrlimit(RLIMIT_FSIZE, &tiny);
    // The limit applies to the whole process, so nothing but this one write happens before it is
    // lifted.
    bool wrote = prefs.setInt("lvl", 9);
    ::setrlimit(RLIMIT_FSIZE, &before_limit);
    EXPECT_FALSE(wrote);
    EXPECT_EQ(read(file), before);
    EXPECT_EQ(prefs.getInt("lvl"), 9);  // kept for this run
    EXPECT_FALSE(logs.empty());
}

TEST_F(Prefs, LeftoverTemporaryFileDoesNotMatter) {
    { std::ofstream(file + ".tmp") << "{\"lvl\": 1"; }  // a crash mid-write
    { std::ofstream(file) << "{\"lvl\": 4}"; }
    ASSERT_TRUE(prefs.open(file));
    // 4 comes from the real file; the truncated temporary file says 1.
    EXPECT_EQ(prefs.getInt("lvl"), 4);
    prefs.setInt("lvl", 5);
    // Compares text, so it also relies on the single space after the colon.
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
    // Opening failed, yet the object stays usable and simply holds no values.
    EXPECT_FALSE(prefs.hasKey("lvl"));
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find(file), std::string::npos);
    EXPECT_TRUE(fs::exists(file + ".corrupt"));
    // The text set aside must match what was there, unchanged.
    EXPECT_EQ(read(file + ".corrupt"), GetParam().text);
    prefs.setInt("lvl", 1);
    Preferences again;
    // The first set after the failure has written a sound file, so opening succeeds again.
    EXPECT_TRUE(again.open(file));
    EXPECT_EQ(again.getInt("lvl"), 1);
}

// Whatever stands at the path and is not a regular file is not ours: it is
// neither renamed nor replaced, and the run keeps its values in memory.
struct NotAFile {
    const char* name;
    void (*make)(const std::string& path);
};

class NotAFilePrefs : public Prefs, public ::testing::WithParamInterface<NotAFile> {};

TEST_P(NotAFilePrefs, IsLeftAloneAndValuesStayInMemory) {
    GetParam().make(file);
    auto kind = fs::status(file).type();
    EXPECT_FALSE(prefs.open(file));
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find(file), std::string::npos);
    EXPECT_NE(logs[0].find("in memory"), std::string::npos);
    // Returns true although nothing reaches the disk, unlike a failed write to a regular file,
    // which returns false.
    EXPECT_TRUE(prefs.setInt("lvl", 2));
    EXPECT_EQ(prefs.getInt("lvl"), 2);
    // Clearing the values must not remove what stands at the path either.
    prefs.deleteAll();
    EXPECT_EQ(fs::status(file).type(), kind);
    if (kind == fs::file_type::directory) {
        EXPECT_EQ(read(file + "/inside/keep.txt"), "mine");
    }
    EXPECT_FALSE(fs::exists(file + ".corrupt"));
    size_t entries = 0;
    // Each comparison adds 0 or 1, so this counts whatever lies beside the path itself, such as a
    // stray temporary file.
    for (auto& e : fs::directory_iterator(dir)) entries += e.path() != fs::path(file);
    EXPECT_EQ(entries, 0u);
}

INSTANTIATE_TEST_SUITE_P(Paths, NotAFilePrefs,
                         ::testing::Values(NotAFile{"folder",
                                                    [](const std::string& p) {
                                                        // The folder has content, so a removal or
                                                        // replacement would show as a lost file.
                                                        fs::create_directories(p + "/inside");
                                                        std::ofstream(p + "/inside/keep.txt") << "mine";
                                                    }},
                                           // A named pipe would block a plain read forever.
                                           NotAFile{"pipe", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Prefs, AnotherWritersTemporaryFileIsLeftAlone) {
    // What a second game on the same file would be writing at this moment.
    { std::ofstream(file + ".tmp") << "{\"lvl\": 7}"; }
    ASSERT_TRUE(prefs.open(file));
    ASSERT_TRUE(prefs.setInt("lvl", 5));
    // Saving must go through some other temporary name, or this text would be gone.
    EXPECT_EQ(read(file + ".tmp"), "{\"lvl\": 7}");
    Preferences again;
    ASSERT_TRUE(again.open(file));
    EXPECT_EQ(again.getInt("lvl"), 5);
    size_t entries = 0;
    // Leaves out the other writer's file; the one entry that remains is prefs.json.
    for (auto& e : fs::directory_iterator(dir)) entries += e.path().filename() != "prefs.json.tmp";
    EXPECT_EQ(entries, 1u);  // no temporary file of ours is left behind
}

TEST_F(Prefs, CorruptFileThatCannotBeMovedAsideIsNotOverwritten) {
    // A name so long that "<name>.corrupt" is too long for the file system:
    // the rename fails whoever runs the test.
    std::string name(250, 'p');
    name += ".json";
    file = (dir / name).string();
    { std::ofstream(file) << "{\"lvl\": "; }
    EXPECT_FALSE(prefs.open(file));
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].find("; kept as"), std::string::npos) << logs[0];
    EXPECT_NE(logs[0].find("could not be kept"), std::string::npos) << logs[0];
    prefs.setInt("lvl", 1);
    EXPECT_EQ(read(file), "{\"lvl\": ");
    EXPECT_EQ(prefs.getInt("lvl"), 1);
}

// A path that is a link reads and replaces the file it leads to (made when it
// is not there yet), and the link stays a link; a link that loops is left
// alone and the values are kept in memory.
TEST_F(Prefs, ALinkIsWrittenThroughToItsFileAndALoopIsLeftAlone) {
    fs::create_directories(dir / "real");
    std::ofstream(dir / "real/prefs.json") << R"({"lvl": 3})";
    fs::create_symlink("real/prefs.json", file);
    ASSERT_TRUE(prefs.open(file));
    EXPECT_EQ(prefs.getInt("lvl"), 3);
    ASSERT_TRUE(prefs.setInt("lvl", 4));
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_NE(read((dir / "real/prefs.json").string()).find("\"lvl\": 4"), std::string::npos);

    const std::string dangling = (dir / "later.json").string();
    fs::create_symlink("real/later.json", dangling);
    Preferences later;
    ASSERT_TRUE(later.open(dangling));
    ASSERT_TRUE(later.setInt("lvl", 5));
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_NE(read((dir / "real/later.json").string()).find("\"lvl\": 5"), std::string::npos);

    const std::string loop = (dir / "loop.json").string();
    fs::create_symlink("loop.json", loop);
    Preferences looping;
    looping.setLog([this](const std::string& s) { logs.push_back(s); });
    EXPECT_FALSE(looping.open(loop));
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find(loop + " is a link that loops"), std::string::npos) << logs[0];
    EXPECT_NE(logs[0].find("in memory"), std::string::npos) << logs[0];
    EXPECT_TRUE(looping.setInt("lvl", 6));
    EXPECT_EQ(looping.getInt("lvl"), 6);
    EXPECT_EQ(fs::read_symlink(loop), "loop.json");
    size_t entries = 0;
    for (auto& e : fs::recursive_directory_iterator(dir)) entries += e.is_symlink() || e.is_regular_file();
    EXPECT_EQ(entries, 5u);  // the three links and the two files: no temporary file left
}

// A file that cannot be read is not damaged: it stays where it is, as it is,
// and the run keeps its values in memory, saying so. (Root reads anything, so
// the test reads as another user when it runs as root.)
TEST_F(Prefs, AFileThatCannotBeReadIsLeftAsItIsAndValuesStayInMemory) {
    std::ofstream(file) << R"({"lvl": 3})";
    fs::permissions(file, fs::perms::none);
    bool opened = true, wrote = false;
    {
        const bool root = ::geteuid() == 0;
        if (root) ::setfsuid(65534);  // this thread's file access only
        opened = prefs.open(file);
        wrote = prefs.setInt("lvl", 7);
        if (root) ::setfsuid(0);
    }
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(opened);
    EXPECT_TRUE(wrote);
    EXPECT_EQ(prefs.getInt("lvl"), 7);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find(file + " cannot be read (Permission denied)"), std::string::npos) << logs[0];
    EXPECT_NE(logs[0].find("in memory"), std::string::npos) << logs[0];
    EXPECT_EQ(read(file), R"({"lvl": 3})");
    EXPECT_FALSE(fs::exists(file + ".corrupt"));
}

// What a game stopped mid-save leaves (its temporary file, which nobody holds)
// is removed at the next start; the file a running game is writing, and
// files that are not such temporaries, stay.
TEST_F(Prefs, TemporaryFilesLeftByAStoppedSaveAreRemovedAtStart) {
    std::ofstream(file) << R"({"lvl": 4})";
    const std::vector<std::string> stale = {"prefs.json.a1B2c3", "prefs.json.ZZZZZZ"};
    const std::vector<std::string> kept = {"prefs.json.tmp", "prefs.json.1234567", "prefs.json.corrupt",
                                           "other.json.a1B2c3", "prefs.json.Held42"};
    for (const auto& n : stale) std::ofstream(dir / n) << "{\"lvl\": ";
    for (const auto& n : kept) std::ofstream(dir / n) << "{}";
    int held = ::open((dir / "prefs.json.Held42").c_str(), O_RDWR);  // a game saving right now
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    ASSERT_TRUE(prefs.open(file));
    ::close(held);
    EXPECT_EQ(prefs.getInt("lvl"), 4);
    for (const auto& n : stale) EXPECT_FALSE(fs::exists(dir / n)) << n;
    for (const auto& n : kept) EXPECT_TRUE(fs::exists(dir / n)) << n;
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("removed 2 temporary files"), std::string::npos) << logs[0];
}

// Games killed while they save, over and over: whatever each kill left, the
// next start leaves no temporary file, and the file is one of the values saved.
TEST_F(Prefs, KillsDuringSavesLeaveNothingAfterTheNextStart) {
    for (int kill = 0; kill < 30; ++kill) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Preferences saving;
            saving.open(file);
            saving.setInt("lvl", 0);
            char one = 1;  // saved once: the kill comes during a later save
            if (::write(ready[1], &one, 1) != 1) ::_exit(1);
            for (int v = 1;; ++v) saving.setInt("lvl", v);
        }
        char one = 0;
        ASSERT_EQ(::read(ready[0], &one, 1), 1);
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ::close(ready[0]);
        ::close(ready[1]);
    }
    ASSERT_TRUE(prefs.open(file));
    EXPECT_TRUE(prefs.hasKey("lvl"));
    size_t entries = 0;
    for (auto& e : fs::directory_iterator(dir)) entries += e.path() != fs::path(file);
    EXPECT_EQ(entries, 0u);
}

// The cases fail at different points: broken or missing JSON, a root that is not an object, a
// value of the wrong type, and 99999999999, which is above the 32-bit maximum of 2147483647. The
// truncated text still shows a readable lvl of 3, but the test expects no key to be salvaged.
INSTANTIATE_TEST_SUITE_P(Files, CorruptPrefs,
                         ::testing::Values(Corrupt{"truncated", "{\"lvl\": 3, \"dia"}, Corrupt{"empty", ""},
                                           Corrupt{"notObject", "[1,2,3]"},
                                           Corrupt{"notInteger", "{\"lvl\": \"three\"}"},
                                           Corrupt{"outOfRange", "{\"lvl\": 99999999999}"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rb::test
