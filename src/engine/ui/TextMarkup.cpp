/*
 * Splits a string with colour tags into runs of one colour each. MatchedTags first finds the tags
 * that form pairs, and ParseColorMarkup then walks them in text order with a stack of colours,
 * cutting out the text between them. Anything not part of a pair, such as a malformed or unclosed
 * tag, stays in the output as plain text.
 */
#include "engine/ui/TextMarkup.h"

namespace engine {

namespace {

constexpr std::string_view kOpenPrefix = "<color=";
constexpr std::string_view kClose = "</color>";

struct Tag {
    size_t begin = 0, end = 0;  // byte range of the tag in the text
    bool open = false;
    Color color;
    bool matched = false;
};

/// An opening tag starting at `pos`, if one is well formed there.
bool ReadOpenTag(std::string_view text, size_t pos, Tag& tag) {
    if (text.compare(pos, kOpenPrefix.size(), kOpenPrefix) != 0) return false;
    size_t valueBegin = pos + kOpenPrefix.size();
    size_t close = text.find('>', valueBegin);
    if (close == std::string_view::npos) return false;
    // Copied into a string because the view's characters are not null-terminated at the end of the
    // value.
    std::string value(text.substr(valueBegin, close - valueBegin));
    if (value.empty() || value[0] != '#' || !Color::FromHex(value.c_str(), tag.color)) return false;
    tag.begin = pos;
    tag.end = close + 1;
    tag.open = true;
    return true;
}

std::vector<Tag> MatchedTags(std::string_view text) {
    std::vector<Tag> tags;
    // Holds indices into `tags`, not pointers, since the vector may reallocate as it grows.
    std::vector<size_t> openStack;
    for (size_t pos = text.find('<'); pos != std::string_view::npos; pos = text.find('<', pos + 1)) {
        Tag tag;
        if (ReadOpenTag(text, pos, tag)) {
            openStack.push_back(tags.size());
            tags.push_back(tag);
            // The loop searches from pos + 1, so this resumes right behind the tag.
            pos = tag.end - 1;
        } else if (text.compare(pos, kClose.size(), kClose) == 0 && !openStack.empty()) {
            // A closing tag pairs with the innermost open one. With two openings and one closing,
            // the inner pair counts and the outer opening is shown as text.
            tags[openStack.back()].matched = true;
            openStack.pop_back();
            tag.begin = pos;
            tag.end = pos + kClose.size();
            tag.matched = true;
            tags.push_back(tag);
            pos = tag.end - 1;
        }
    }
    std::erase_if(tags, [](const Tag& t) { return !t.matched; });
    return tags;
}

}  // namespace

std::vector<TextRun> ParseColorMarkup(std::string_view text) {
    std::vector<TextRun> runs;
    std::vector<Color> colors;
    // Adds to the previous run when the colour is the same, so nested tags of equal colour do not
    // split the text.
    auto append = [&](std::string_view piece) {
        if (piece.empty()) return;
        bool hasColor = !colors.empty();
        Color color = hasColor ? colors.back() : Color{};
        if (!runs.empty() && runs.back().hasColor == hasColor && (!hasColor || runs.back().color == color)) {
            runs.back().text += piece;
            return;
        }
        runs.push_back({std::string(piece), hasColor, color});
    };
    size_t cursor = 0;
    // The tags are balanced, so pop_back never meets an empty stack. Closing an inner tag brings
    // back the outer colour: red "a", blue "b" nested in it, then "c" gives red, blue, red.
    for (const Tag& tag : MatchedTags(text)) {
        append(text.substr(cursor, tag.begin - cursor));
        if (tag.open)
            colors.push_back(tag.color);
        else
            colors.pop_back();
        cursor = tag.end;
    }
    // Adds what follows the last tag, which is the whole text when there are no tags; an empty
    // text yields no runs.
    append(text.substr(cursor));
    return runs;
}

}  // namespace engine

