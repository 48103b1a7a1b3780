// Command-line values are read strictly: a value that is not a finite number
// in the option's range (or not a whole number where a count is meant) is
// refused with a message naming the option, never converted into something else.
#include <gtest/gtest.h>

#include <vector>

#include "app/runner.h"

namespace rb::test {
namespace {

struct BadValue {
    const char* option;
    const char* value;
};

class BadOptionValues : public ::testing::TestWithParam<BadValue> {};

TEST_P(BadOptionValues, AreRefusedNamingTheOption) {
    RunOptions o;
    std::string err;
    std::vector<const char*> args = {"roombrawl", "--headless", GetParam().option, GetParam().value};
    EXPECT_FALSE(parseOptions(int(args.size()), const_cast<char**>(args.data()), o, err));
    EXPECT_EQ(err.rfind(GetParam().option, 0), 0u) << err;
    EXPECT_NE(err.find(std::string("'") + GetParam().value + "'"), std::string::npos) << err;
}

INSTANTIATE_TEST_SUITE_P(Values, BadOptionValues,
                         ::testing::Values(BadValue{"--fps", "nan"}, BadValue{"--fps", "0"}, BadValue{"--fps", "59.5"},
                                           BadValue{"--fps", "1e9"}, BadValue{"--seed", "-1"},
                                           BadValue{"--seed", "1e30"}, BadValue{"--seed", "nan"},
                                           BadValue{"--seed", "18446744073709551616"}, BadValue{"--seed", ""},
                                           BadValue{"--bench-frames", "1e12"}, BadValue{"--bench-frames", "-5"},
                                           BadValue{"--bench-frames", "2.5"}, BadValue{"--seconds", "1e300"},
                                           BadValue{"--seconds", "nan"}, BadValue{"--seconds", "inf"},
                                           BadValue{"--seconds", "-1"}, BadValue{"--seconds", "1e999"},
                                           BadValue{"--seconds", " 5"}));

TEST(Options, ValuesAtTheEdgesOfTheirRangesAreTaken) {
    RunOptions o;
    std::string err;
    const char* args[] = {"roombrawl", "--fps", "10000",          "--seed", "18446744073709551615",
                          "--seconds", "0.25",  "--bench-frames", "1"};
    ASSERT_TRUE(parseOptions(9, const_cast<char**>(args), o, err)) << err;
    EXPECT_EQ(o.fps, 10000);
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_DOUBLE_EQ(o.seconds, 0.25);
    EXPECT_EQ(o.benchFrames, 1);
}

}  // namespace
}  // namespace rb::test
