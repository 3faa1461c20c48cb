/*
 * Runs PrintableText over a table of inputs: control characters vanish, malformed UTF-8 bytes
 * become question marks, and text over the byte limit is cut and marked with three dots.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/PrintableText.h"

namespace engine {
namespace {

struct PrintableCase {
    std::string text;
    // Limits the kept text without the dots: with 5, "abcdefgh" gives "abcde...", eight bytes
    // long, while "abcde" fits and stays unmarked.
    std::size_t maxBytes;
    std::string expected;
};

TEST(PrintableText, DropsControlCharactersAndCapsAtCharacterBoundaries) {
    const PrintableCase cases[] = {
        {"sender@example.com", 64, "sender@example.com"},
        {"fake\n[error] line", 64, "fake[error] line"},         // no second log line
        {"bell\a esc\x1b[31m red\x7f", 64, "bell esc[31m red"},
        {"c1 \xc2\x85next \xc2\x9b", 64, "c1 next "},             // NEL, CSI
        {"caf\xc3\xa9 \xe2\x82\xac", 64, "caf\xc3\xa9 \xe2\x82\xac"},  // é and € stay
        {"bad \xff\xc3 byte", 64, "bad ?? byte"},
        {"abcdefgh", 5, "abcde..."},
        {"abcd\xc3\xa9", 5, "abcd..."},  // é would be cut in half
        {"abcde", 5, "abcde"},
        {"", 5, ""},
    };
    for (const PrintableCase& c : cases) EXPECT_EQ(PrintableText(c.text, c.maxBytes), c.expected) << c.text;
}

}  // namespace
}  // namespace engine
