/*
 * Walks the input one UTF-8 sequence at a time: each is measured, dropped if it is a control
 * character, and otherwise copied whole until the next one would pass the byte cap. Both helpers
 * need an index inside the text.
 */
#include "engine/base/PrintableText.h"

#include <algorithm>

namespace engine {

namespace {
/// Length of the UTF-8 sequence starting at `text[i]`, or 0 when it is not a valid one.
std::size_t SequenceLength(std::string_view text, std::size_t i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    std::size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
    // C0 and C1 as lead bytes could only spell values below 0x80, so they are refused. The size
    // test keeps the loop below from reading past the end.
    if (length == 0 || (length == 2 && lead < 0xC2) || i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    return length;
}

bool IsControl(std::string_view text, std::size_t i, std::size_t length) {
    auto lead = static_cast<unsigned char>(text[i]);
    if (length == 1) return lead < 0x20 || lead == 0x7F;
    // U+0080..U+009F, encoded C2 80..C2 9F
    return length == 2 && lead == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0;
}
}  // namespace

std::string PrintableText(std::string_view text, std::size_t maxBytes) {
    std::string out;
    out.reserve(std::min(text.size(), maxBytes) + 3);
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = SequenceLength(text, i);
        std::string_view piece = length == 0 ? std::string_view("?") : text.substr(i, length);
        // A bad byte advances by one only, so C3 followed by 'A' gives "?A".
        i += length == 0 ? 1 : length;
        if (length != 0 && IsControl(text, i - length, length)) continue;
        // The cap leaves out the dots: "abcé" with a cap of 4 gives "abc...", as 3 + 2 exceeds 4.
        if (out.size() + piece.size() > maxBytes) return out + "...";
        out += piece;
    }
    return out;
}

}  // namespace engine
