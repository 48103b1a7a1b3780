// How the loaders measure a file's nesting before parsing it, and how their
// messages quote a value: short values whole, long or deep ones cut after
// their first characters, never inside a UTF-8 character.
#include <nlohmann/json.hpp>

#include "engine/scene/json_text.h"

namespace rb::test {
namespace {

TEST(JsonText, NestingCountsBracketsOutsideStringsOnly) {
    struct Case {
        const char* text;
        int nesting;
    } cases[] = {{"3", 0},
                 {"[]", 1},
                 {R"({"a": {"b": [1, [2]]}})", 4},
                 {R"(["[[[[", "\"{{", 1])", 1},
                 {R"({"a\\": [1]})", 2},
                 {"]]]][", 1}};
    for (const Case& c : cases) EXPECT_EQ(jsonNesting(c.text), c.nesting) << c.text;
    EXPECT_EQ(jsonNesting(std::string(100000, '['), 256), 257);  // stops past the limit
}

TEST(JsonText, QuotesShortValuesWholeAndCutsLongOrDeepOnes) {
    for (const char* text : {"3", "null", R"("hi")", R"([1,[2,{"a":null}]])", R"({"x":[true,false]})"})
        EXPECT_EQ(quoteValue(Json::parse(text)), text);
    Json deep = 1;
    for (int i = 0; i < 100000; ++i) {
        Json outer = Json::array();
        outer.push_back(std::move(deep));
        deep = std::move(outer);
    }
    EXPECT_EQ(quoteValue(deep), std::string(60, '[') + "...");
    std::string accents;
    for (int i = 0; i < 100; ++i) accents += "\xc3\xa9";  // é, two bytes each
    EXPECT_EQ(quoteValue(Json(accents)), "\"" + accents.substr(0, 60) + "\"...");
    EXPECT_EQ(quoteValue(Json("x" + accents)), "\"x" + accents.substr(0, 58) + "\"...");  // 29 whole characters
    EXPECT_EQ(quoteText(accents, 7), accents.substr(0, 6) + "...");
    EXPECT_EQ(quoteText("short"), "short");
}

}  // namespace
}  // namespace rb::test
