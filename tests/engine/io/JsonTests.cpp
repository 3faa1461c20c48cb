/*
 * Pins down what JsonNode promises its callers: which texts parse, how values convert, how
 * containers are indexed and listed, and how text is written back. Two table-driven suites cover
 * the regular cases: one pairs a text with whether it is accepted, the other reads members of one
 * shared document through four conversions. The remaining tests parse texts of their own for
 * limits, error messages, order, repeated names and lifetime. A failed parse or lookup shows up as
 * a node that does not exist, which callers can go on reading.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/io/Json.h"

using engine::JsonNode;

namespace {

struct ParseCase {
    const char* text;
    bool gives;  // whether Parse gives a node
    // googletest finds this by argument-dependent lookup. The quotes keep the empty and the blank
    // text visible in a failure message.
    friend void PrintTo(const ParseCase& c, std::ostream* os) { *os << "'" << c.text << "'"; }
};

class JsonParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(JsonParse, GivesANodeOnlyForAnObjectOrArray) {
    std::string error;
    JsonNode node = JsonNode::Parse(GetParam().text, &error);
    EXPECT_EQ(node.Exists(), GetParam().gives);
    // The message must be empty exactly when there is a node, so callers may test either one.
    EXPECT_EQ(error.empty(), GetParam().gives) << error;
}

// The scalars 42, "text", true and null are valid JSON values, but are refused because the top
// level must be a container. The later texts are malformed: unclosed, closed twice, an unfinished
// string, an unquoted key.
INSTANTIATE_TEST_SUITE_P(Texts, JsonParse, ::testing::Values(
    ParseCase{R"({"a":1})", true},
    ParseCase{" [1, 2] \n", true},
    ParseCase{"{}", true},
    ParseCase{"", false},
    ParseCase{"   ", false},
    ParseCase{"42", false},
    ParseCase{R"("text")", false},
    ParseCase{"true", false},
    ParseCase{"null", false},
    ParseCase{R"({"a":1)", false},
    ParseCase{R"({"a":1}})", false},
    ParseCase{R"({"a":"b})", false},
    ParseCase{"{a:1}", false}));

TEST(JsonParse, ExplainsARejectedTextWithoutTheLibraryPrefix) {
    std::string error;
    EXPECT_FALSE(JsonNode::Parse("7", &error));
    EXPECT_EQ(error, "the top level is neither an object nor an array");
    EXPECT_FALSE(JsonNode::Parse("{", &error));
    // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
    // rest of the wording free. The text is one character long, so the missing part is at column
    // 2.
    EXPECT_EQ(error.rfind("parse error at line 1, column 2", 0), 0u) << error;
}

// Nested(2, "1") gives [[1]].
std::string Nested(std::size_t depth, const std::string& inner = "") {
    return std::string(depth, '[') + inner + std::string(depth, ']');
}

// A deep text must neither crash a reader that walks the tree nor the parse itself.
TEST(JsonParse, RefusesTextsNestedDeeperThanTheLimitAndSaysWhere) {
    std::string error;
    // The number inside the innermost array does not count as a level: 64 arrays around it still
    // parse.
    EXPECT_TRUE(JsonNode::Parse(Nested(JsonNode::kMaxDepth, "1"), &error)) << error;
    EXPECT_EQ(JsonNode::Parse(Nested(JsonNode::kMaxDepth)).Dump(), Nested(JsonNode::kMaxDepth));
    EXPECT_FALSE(JsonNode::Parse(Nested(JsonNode::kMaxDepth + 1), &error));
    // The opening bracket of level 65 is the 65th character.
    EXPECT_EQ(error, "parse error at line 1, column 65: nested deeper than 64 levels");
    // The object is level 1, so 63 arrays still fit and the 64th bracket is refused. On the second
    // line it follows the four characters of "k": and so stands at column 68.
    const std::string deepObject = "{\n\"k\":" + std::string(100000, '[');
    EXPECT_FALSE(JsonNode::Parse(deepObject, &error));
    EXPECT_EQ(error, "parse error at line 2, column 68: nested deeper than 64 levels");
    EXPECT_FALSE(JsonNode::Parse(Nested(100000), &error));
}

// Errors say where a text went wrong, never what it holds: a file named by mistake (a symlink
// to a secret) must not put its contents into the log.
TEST(JsonParse, ErrorsNeverQuoteTheText) {
    // One text for each way an error could quote its input: a bare word, a bare word as a member's
    // value, an unclosed string, a number too large to represent and an invalid escape.
    for (const char* text : {"secret-token-1234", "{\"a\": secret-token-1234}", "[\"secret-token-1234", "[1e99999]",
                             "{\"a\":1,\"b\":\"secret-token-1234\\q\"}"}) {
        std::string error;
        EXPECT_FALSE(JsonNode::Parse(text, &error)) << text;
        EXPECT_EQ(error.rfind("parse error at line 1, column ", 0), 0u) << error;
        EXPECT_EQ(error.find("secret"), std::string::npos) << error;
        EXPECT_EQ(error.find("99999"), std::string::npos) << error;
    }
}

// One document holding every kind of value; the cases read its members.
const char* const kValues = R"({
  "int": 7, "negative": -3, "float": 2.75, "negativeFloat": -2.75, "big": 3000000000,
  "small": -3000000000, "quotedInt": "12", "quotedFloat": "-4.9", "paddedNumber": " 5 ",
  "word": "seven", "empty": "", "nan": "nan", "true": true, "false": false, "zero": 0,
  "null": null, "list": [1, 2], "object": {"x": 1}
})";

struct ReadCase {
    const char* key;
    std::int32_t asInt;
    float asFloat;
    bool asBool;
    const char* asString;
    friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.key; }
};

class JsonRead : public ::testing::TestWithParam<ReadCase> {
protected:
    // Parsed once, before main, and shared by the cases. This works because kValues is a constant
    // pointer to a literal, set before any dynamic initialisation runs.
    static inline const JsonNode doc = JsonNode::Parse(kValues);
};

TEST_P(JsonRead, ReadsEachTypeByTheConversionRules) {
    const ReadCase& c = GetParam();
    JsonNode node = doc[c.key];
    EXPECT_EQ(node.AsInt(), c.asInt);
    EXPECT_FLOAT_EQ(node.AsFloat(), c.asFloat);
    EXPECT_EQ(node.AsBool(), c.asBool);
    EXPECT_EQ(node.AsString(), c.asString);
}

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// Only a non-zero number or the literal true reads as true: the string "12" gives 12 as a number
// but false as a bool, while true gives 0 as a number. 3000000000 exceeds 2147483647, so AsInt
// stops there and AsString keeps the digits. The keys become test names, so they must be unique
// and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Members, JsonRead, ::testing::Values(
    ReadCase{"int", 7, 7.0f, true, "7"},
    ReadCase{"negative", -3, -3.0f, true, "-3"},
    ReadCase{"float", 2, 2.75f, true, "2.75"},              // truncated toward zero
    ReadCase{"negativeFloat", -2, -2.75f, true, "-2.75"},   // ... also below zero
    ReadCase{"big", kMax, 3e9f, true, "3000000000"},        // clamped to 32 bits
    ReadCase{"small", kMin, -3e9f, true, "-3000000000"},
    ReadCase{"quotedInt", 12, 12.0f, false, "12"},          // a string holding a number
    ReadCase{"quotedFloat", -4, -4.9f, false, "-4.9"},
    ReadCase{"paddedNumber", 5, 5.0f, false, " 5 "},
    ReadCase{"word", 0, 0.0f, false, "seven"},
    ReadCase{"empty", 0, 0.0f, false, ""},
    ReadCase{"nan", 0, 0.0f, false, "nan"},                 // not a number in JSON either
    ReadCase{"true", 0, 0.0f, true, "true"},
    ReadCase{"false", 0, 0.0f, false, "false"},
    ReadCase{"zero", 0, 0.0f, false, "0"},
    ReadCase{"null", 0, 0.0f, false, ""},
    ReadCase{"list", 0, 0.0f, false, ""},
    ReadCase{"object", 0, 0.0f, false, ""},
    ReadCase{"absent", 0, 0.0f, false, ""}),
    [](const auto& member) { return std::string(member.param.key); });

TEST(JsonNode, IndexesObjectsByKeyAndArraysByPosition) {
    JsonNode doc = JsonNode::Parse(R"({"level": {"rings": [[true, false], [false]]}, "n": 1})");
    EXPECT_TRUE(doc.HasKey("level"));
    EXPECT_FALSE(doc.HasKey("rings"));  // keys are not searched in depth
    JsonNode rings = doc["level"]["rings"];
    EXPECT_TRUE(rings.IsArray());
    EXPECT_EQ(rings.Count(), 2u);
    EXPECT_TRUE(rings[0][0].AsBool());
    EXPECT_FALSE(rings[0][1].AsBool());
    EXPECT_EQ(rings[1].Count(), 1u);
    // Out of range, negative, the wrong kind of index or a missing key: absent, never a fault.
    EXPECT_FALSE(rings[2].Exists());
    EXPECT_FALSE(rings[-1].Exists());
    EXPECT_FALSE(rings["0"].Exists());
    EXPECT_FALSE(doc[0].Exists());
    // A number indexed by key gives an absent node, and indexing that gives another, so a long
    // path needs no checks between its steps.
    EXPECT_FALSE(doc["n"]["deeper"][3].Exists());
    EXPECT_FALSE(doc["n"].HasKey("x"));
    EXPECT_EQ(doc["n"].Count(), 0u);
}

TEST(JsonNode, IteratesInDocumentOrder) {
    JsonNode doc = JsonNode::Parse(R"({"b": [3, 1, 2], "a": {"z": 1, "y": 2}})");
    std::vector<int> items;
    for (const JsonNode& item : doc["b"].Elements()) items.push_back(item.AsInt());
    EXPECT_EQ(items, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(doc.Keys(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(doc["a"].Keys(), (std::vector<std::string>{"z", "y"}));
    // For an object, Elements gives the members' values.
    EXPECT_EQ(doc["a"].Elements().size(), 2u);
    EXPECT_TRUE(JsonNode().Elements().empty());
    EXPECT_TRUE(doc["b"][0].Elements().empty());
}

TEST(JsonNode, FindsEveryKeyOfALargeObject) {
    constexpr int kKeys = 5000;
    std::string text = "{";
    // Writes the keys from k4999 down to k0, so document order differs from both numeric and
    // alphabetical order, and the check of the first key below can tell them apart.
    for (int i = kKeys - 1; i >= 0; --i) text += (i == kKeys - 1 ? "\"k" : ",\"k") + std::to_string(i) + "\":" + std::to_string(i);
    JsonNode doc = JsonNode::Parse(text + "}");
    ASSERT_EQ(doc.Count(), static_cast<std::size_t>(kKeys));
    for (int i = 0; i < kKeys; ++i) ASSERT_EQ(doc["k" + std::to_string(i)].AsInt(), i) << i;
    // A prefix of all the keys and the number just past the last: a lookup must match the whole
    // name.
    EXPECT_FALSE(doc.HasKey("k"));
    EXPECT_FALSE(doc.HasKey("k5000"));
    EXPECT_EQ(doc.Keys().front(), "k4999");
}

// A name given twice: one member, in the first one's place, with the last one's value.
TEST(JsonNode, KeepsOneMemberOfARepeatedName) {
    JsonNode doc = JsonNode::Parse(R"({"a": 1, "b": 2, "a": 3, "c": 4, "a": 5})");
    EXPECT_EQ(doc.Keys(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(doc["a"].AsInt(), 5);
    // c is the fourth member in the text but the third one kept; dropping the repeats must not
    // shift its lookup.
    EXPECT_EQ(doc["c"].AsInt(), 4);
    EXPECT_EQ(doc.Dump(), R"({"a":5,"b":2,"c":4})");
}

TEST(JsonNode, DumpsCompactlyAndGivesContainersTheirOwnText) {
    const std::string text = "{ \"s\": \"q\\\"\\u0001\\/\u00e9\", \"f\": 2.50, \"list\" : [ 1 , {\"x\" :null} ] }";
    JsonNode doc = JsonNode::Parse(text);
    // Spaces go and the needless escape of the slash is undone, but the control character stays
    // escaped, and 2.50 keeps its final zero because numbers are written as they were read.
    EXPECT_EQ(doc.Dump(), "{\"s\":\"q\\\"\\u0001/\u00e9\",\"f\":2.50,\"list\":[1,{\"x\":null}]}");
    EXPECT_EQ(doc.SourceText(), text);
    EXPECT_EQ(doc["list"].SourceText(), "[ 1 , {\"x\" :null} ]");
    EXPECT_EQ(doc["list"][1].SourceText(), "{\"x\" :null}");
    // Only containers have source text; a scalar gives an empty string.
    EXPECT_EQ(doc["s"].SourceText(), "");
    EXPECT_EQ(JsonNode::Parse(Nested(3)).SourceText(), "[[[]]]");
    EXPECT_EQ(JsonNode::Parse(R"([{"a":1}])")[0].SourceText(), R"({"a":1})");
}

TEST(JsonNode, NodesOutliveTheirDocumentHandle) {
    JsonNode inner;
    {
        JsonNode doc = JsonNode::Parse(R"({"inner": {"value": 9}})");
        // doc is destroyed at the closing brace, so inner itself has to keep the parsed data alive
        // for the reads below.
        inner = doc["inner"];
    }
    EXPECT_EQ(inner["value"].AsInt(), 9);
    EXPECT_EQ(inner.Dump(), R"({"value":9})");
}

}  // namespace
