// The trace file as another process sees it while the game runs: every record
// is a whole line on disk as soon as it is written, so a run that dies leaves
// no half record behind.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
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

}  // namespace
}  // namespace rb::test
