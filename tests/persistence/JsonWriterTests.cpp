/*
 * Tests the text that ConvertToJsonString makes from SaveValue trees, both plain and with its
 * quotes escaped for embedding in another string. A parameterized test compares exact text for
 * small values, while separate tests cover a whole save file and reading the text back through
 * engine::JsonNode. The last test covers how SaveMap treats a repeated key, which decides what
 * reaches the writer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "engine/io/Json.h"
#include "persistence/JsonWriter.h"

namespace Tarnwick {
namespace {

struct WriteCase {
    const char* name;
    SaveValue value;
    const char* text;         // addQuoteEscapes false
    const char* escapedText;  // addQuoteEscapes true
    // GoogleTest finds this friend through the argument's type and prints the case name instead of
    // the raw bytes of the struct.
    friend void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }
};

// The parameterized tests run under the name Values/JsonWriter, which keeps them apart from the
// plain tests that also use the name JsonWriter.
class JsonWriter : public ::testing::TestWithParam<WriteCase> {};

TEST_P(JsonWriter, WritesCompactText) {
    EXPECT_EQ(ConvertToJsonString(GetParam().value, false), GetParam().text);
    EXPECT_EQ(ConvertToJsonString(GetParam().value, true), GetParam().escapedText);
}

// The escaped form puts a backslash before each quote and doubles each backslash of the plain
// form: \" in a string becomes \\\". Text without either, such as [1,2], is the same in both. NaN
// and infinity become null because JSON has no numbers for them. The final function supplies the
// test names, so case names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Values, JsonWriter, ::testing::Values(
    WriteCase{"IntAndBool", SaveMap{{"a", 3}, {"b", true}}, R"({"a":3,"b":true})", R"({\"a\":3,\"b\":true})"},
    WriteCase{"EmptyMap", SaveMap{}, "{}", "{}"},
    WriteCase{"EmptyList", SaveList{}, "[]", "[]"},
    WriteCase{"IntList", SaveList{1, 2}, "[1,2]", "[1,2]"},
    WriteCase{"KeysInInsertionOrder", SaveMap{{"z", -7}, {"a", false}, {"m", "x y"}}, R"({"z":-7,"a":false,"m":"x y"})",
              R"({\"z\":-7,\"a\":false,\"m\":\"x y\"})"},
    WriteCase{"Nested", SaveMap{{"l", SaveList{SaveMap{{"k", "v"}}, SaveList{}}}}, R"({"l":[{"k":"v"},[]]})",
              R"({\"l\":[{\"k\":\"v\"},[]]})"},
    WriteCase{"Int32Limits", SaveList{std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()},
              "[-2147483648,2147483647]", "[-2147483648,2147483647]"},
    WriteCase{"Fractions", SaveList{2.5, -0.125, 1e21}, "[2.5,-0.125,1e+21]", "[2.5,-0.125,1e+21]"},
    WriteCase{"NonFinite", SaveList{std::numeric_limits<double>::quiet_NaN(), HUGE_VAL}, "[null,null]", "[null,null]"},
    // Text that plain quoting would break stays valid JSON.
    WriteCase{"QuoteInString", SaveMap{{"say", "a \"b\""}}, R"({"say":"a \"b\""})", R"({\"say\":\"a \\\"b\\\"\"})"},
    WriteCase{"BackslashAndLineFeed", SaveList{"c:\\d\ne"}, R"(["c:\\d\ne"])", R"([\"c:\\\\d\\ne\"])"}),
    [](const auto& value) { return std::string(value.param.name); });

TEST(JsonWriter, WritesTheSaveFileLayout) {
    SaveMap file;
    // Keys are written in the order they are added here, so reordering them changes the expected
    // text.
    file.Add("game", SaveMap{{"activeLevelIndex", 2}, {"activeLevelObjIndex", 1}, {"numSpheresTotal", 15},
                             {"numSpheresOut", 4}, {"score", 102}, {"numLevelsLeftTillBallIncrease", 8}});
    file.Add("sound_manager", SaveMap{{"is_music_on", true}, {"is_sound_effects_on", false}});
    EXPECT_EQ(ConvertToJsonString(file, false),
              R"({"game":{"activeLevelIndex":2,"activeLevelObjIndex":1,"numSpheresTotal":15,"numSpheresOut":4,"score":102,"numLevelsLeftTillBallIncrease":8},"sound_manager":{"is_music_on":true,"is_sound_effects_on":false}})");
}

TEST(JsonWriter, TextReadsBackAsTheSameValues) {
    SaveMap data{{"n", -12}, {"f", 0.1}, {"on", true}, {"s", "tab\there \"quoted\" \x01"},
                 {"list", SaveList{1, SaveMap{{"deep", false}}}}};
    const std::string text = ConvertToJsonString(data, false);
    engine::JsonNode node = engine::JsonNode::Parse(text);
    ASSERT_TRUE(node) << text;
    EXPECT_EQ(node["n"].AsInt(), -12);
    // Exact equality is intended: the writer must give enough digits for 0.1 to parse back to the
    // same double.
    EXPECT_EQ(node["f"].AsDouble(), 0.1);
    EXPECT_TRUE(node["on"].AsBool());
    // The tab, quotes and control character must have been escaped, since JSON does not allow them
    // raw inside a string.
    EXPECT_EQ(node["s"].AsString(), "tab\there \"quoted\" \x01");
    EXPECT_FALSE(node["list"][1]["deep"].AsBool());
    // Identical text after a round trip shows that key order and number types survive as well as
    // the values.
    EXPECT_EQ(ConvertToJsonString(SaveValue::FromJson(node), false), text);
    // The escaped form is the content of a JSON string holding the plain text.
    engine::JsonNode wrapped = engine::JsonNode::Parse("[\"" + ConvertToJsonString(data, true) + "\"]");
    // Parsing the wrapper removes one level of escaping, which must leave exactly the plain text.
    EXPECT_EQ(wrapped[0].AsString(), text);
}

TEST(SaveMap, KeepsTheFirstValueOfAKey) {
    SaveMap map;
    EXPECT_TRUE(map.Add("game", 1));
    EXPECT_FALSE(map.Add("game", 2));
    EXPECT_EQ(map.Count(), 1u);
    // An assertion, because the next line dereferences the result.
    ASSERT_NE(map.Find("game"), nullptr);
    // The int passed to Add is held as a 64-bit integer; std::get would throw for another
    // alternative.
    EXPECT_EQ(std::get<std::int64_t>(map.Find("game")->Get()), 1);
    EXPECT_EQ(map.Find("other"), nullptr);
}

}  // namespace
}  // namespace Tarnwick
