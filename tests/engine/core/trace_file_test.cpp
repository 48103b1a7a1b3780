// The trace file as another process sees it while the game runs: every record
// is a whole line on disk as soon as it is written, so a run that dies leaves
// no half record behind, and a write that fails leaves none either.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/trace.h"

namespace rb::test {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(TraceFile, EachRecordIsOnDiskWholeBeforeTheNext) {
    fs::path file = fs::temp_directory_path() / ("rb_trace_" + std::to_string(::getpid()) + ".jsonl");
    {
        Trace trace;
        ASSERT_TRUE(trace.open(file.string()));
        trace.event("first");
        EXPECT_EQ(readAll(file), "{\"t\":0.0000,\"frame\":0,\"kind\":\"event\",\"name\":\"first\"}\n");
        // A long record (a text with a long value) is no different.
        trace.text("Canvas/Text", std::string(20000, 'x'));
        std::string now = readAll(file);
        EXPECT_EQ(now.back(), '\n');
        EXPECT_EQ(std::count(now.begin(), now.end(), '\n'), 2);
    }
    fs::remove(file);
}

// A disk that fills up mid-record (a file size limit stands in for it: the
// write stops part-way, the next one fails) leaves the file at the last whole
// record, says so, and takes no record after it.
TEST(TraceFile, AFailedWriteLeavesTheWholeRecordsBeforeItAndIsTold) {
    fs::path file = fs::temp_directory_path() / ("rb_trace_full_" + std::to_string(::getpid()) + ".jsonl");
    Trace trace;
    ASSERT_TRUE(trace.open(file.string()));
    trace.event("first");
    const std::string first = readAll(file);
    rlimit was{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &was), 0);
    auto handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit full = was;
    full.rlim_cur = first.size() + 10;  // room for ten bytes of the next record
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &full), 0);
    trace.event("second");
    trace.event("third");
    ::setrlimit(RLIMIT_FSIZE, &was);
    std::signal(SIGXFSZ, handler);
    EXPECT_TRUE(trace.failed());
    EXPECT_NE(trace.error().find("File too large"), std::string::npos) << trace.error();
    trace.event("fourth");  // the disk has room again, but the file stays at a whole record
    trace.close();
    EXPECT_TRUE(trace.failed());
    EXPECT_EQ(readAll(file), first);
    fs::remove(file);
}

// Opening never waits for a reader, and a device that refuses every write
// (/dev/full) fails the first record.
TEST(TraceFile, APipeWithNoReaderIsRefusedAndAFullDeviceFailsTheFirstRecord) {
    fs::path fifo = fs::temp_directory_path() / ("rb_trace_fifo_" + std::to_string(::getpid()));
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    Trace trace;
    EXPECT_FALSE(trace.open(fifo.string()));
    EXPECT_NE(trace.error().find("a pipe that nobody reads"), std::string::npos) << trace.error();
    fs::remove(fifo);
    ASSERT_TRUE(trace.open("/dev/full"));
    EXPECT_FALSE(trace.failed());
    trace.event("first");
    EXPECT_TRUE(trace.failed());
    EXPECT_NE(trace.error().find("No space left on device"), std::string::npos) << trace.error();
}

// Strings are written in UTF-8 whatever bytes they hold: a character past
// ASCII as it is, a byte that is no part of one as \u00XX of its value.
TEST(TraceFile, StringsStayUtf8WhateverBytesTheyHold) {
    struct Case {
        const char* bytes;
        const char* written;
    } cases[] = {
        {"L\xff", R"("L\u00ff")"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb2", "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb2\""},  // é, €, a die
        {"\xc3", R"("\u00c3")"},                                // cut short at the end
        {"\xc3(", R"("\u00c3(")"},                              // cut short before another character
        {"\xc0\xaf", R"("\u00c0\u00af")"},                      // an overlong "/"
        {"\xed\xa0\x80", R"("\u00ed\u00a0\u0080")"},            // a surrogate
        {"\xf4\x90\x80\x80", R"("\u00f4\u0090\u0080\u0080")"},  // past U+10FFFF
        {"tab\t\x01", R"("tab\t\u0001")"},
    };
    for (const Case& c : cases) EXPECT_EQ(Trace::quote(c.bytes), c.written) << c.bytes;
}

}  // namespace
}  // namespace rb::test
