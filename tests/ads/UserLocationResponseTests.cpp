/*
 * Runs a table of response bodies through ParseUserLocationResponse and compares the location each
 * one gives. Only a JSON true or false directly under the key of a top-level object decides; a
 * value of another type, a different key, an enclosing array, JSON cut short or plain HTML all
 * come out as Unknown.
 */
#include "ads/UserLocationResponse.h"

#include <gtest/gtest.h>

namespace Tarnwick {
namespace {

struct AnswerCase {
    const char* body;
    UserLocation expected;
};

TEST(UserLocationResponseTest, OnlyABooleanUnderTheKeyOfAnObjectDecides) {
    const AnswerCase cases[] = {
        {R"({"is_request_in_eea_or_unknown": true})", UserLocation::InEEA},
        {R"({"is_request_in_eea_or_unknown": false})", UserLocation::NotInEEA},
        {R"({"other": 1, "is_request_in_eea_or_unknown": false, "more": [1, 2]})", UserLocation::NotInEEA},
        {R"({"is_request_in_eea_or_unknown": "false"})", UserLocation::Unknown},
        {R"({"is_request_in_eea_or_unknown": 0})", UserLocation::Unknown},
        {R"({"is_request_in_eea_or_unknown": null})", UserLocation::Unknown},
        {R"({"is_request_in_eea_or_unknown": {"value": false}})", UserLocation::Unknown},
        {R"({"is_request_in_eea": false})", UserLocation::Unknown},
        {R"([{"is_request_in_eea_or_unknown": false}])", UserLocation::Unknown},
        {R"({"is_request_in_eea_or_unknown": false)", UserLocation::Unknown},
        {"<html>Service unavailable</html>", UserLocation::Unknown},
        {"false", UserLocation::Unknown},
        {"", UserLocation::Unknown},
    };
    // EXPECT lets the later rows run after a mismatch, and the body is printed because the rows
    // have no names.
    for (const AnswerCase& c : cases) EXPECT_EQ(ParseUserLocationResponse(c.body), c.expected) << c.body;
}

}  // namespace
}  // namespace Tarnwick
