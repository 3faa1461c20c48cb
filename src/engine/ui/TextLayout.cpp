/*
 * Flattens coloured runs into one character list, splits it into lines and gives each character a
 * pen position. LineBreaker returns index ranges into that list, so colours stay attached and
 * kerning works across run borders. LayOutText then measures each range for its alignment and
 * walks it again to place the glyphs. Measuring and placing must add advances and kerning the same
 * way, or aligned lines would miss their edge.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/Font.h"

namespace engine {

namespace {

struct StyledChar {
    char32_t c;
    Color color;
};

// Holds references to the characters and the font, so both must outlive it and the list must not
// change between calls.
class LineBreaker {
public:
    LineBreaker(const std::vector<StyledChar>& chars, const Font& font, float size) : chars_(chars), font_(font), size_(size) {}

    /// Width of [begin, end) as it would stand on one line, trailing spaces left out.
    float Measure(size_t begin, size_t end) const {
        while (end > begin && chars_[end - 1].c == U' ') --end;
        float x = 0;
        for (size_t i = begin; i < end; ++i) {
            if (i > begin) x += font_.Kerning(chars_[i - 1].c, chars_[i].c, size_);
            x += font_.Advance(chars_[i].c, size_);
        }
        return x;
    }

    /// Lines as [begin, end) ranges of `chars`, the '\n' characters excluded.
    std::vector<std::pair<size_t, size_t>> Break(bool wrap, float maxWidth) const {
        std::vector<std::pair<size_t, size_t>> lines;
        size_t n = chars_.size();
        size_t lineStart = 0;
        // True once the current line holds a word. It stops a line of nothing but leading spaces
        // from being closed before its first word.
        bool lineHasWord = false;
        size_t i = 0;
        while (i < n) {
            char32_t c = chars_[i].c;
            // Closes the line even if it is empty, so two '\n' in a row leave a blank line.
            if (c == U'\n') {
                lines.push_back({lineStart, i});
                lineStart = ++i;
                lineHasWord = false;
                continue;
            }
            if (c == U' ') {
                ++i;
                continue;
            }
            size_t wordEnd = i;
            while (wordEnd < n && chars_[wordEnd].c != U' ' && chars_[wordEnd].c != U'\n') ++wordEnd;
            // With characters 10 wide and a limit of 35, "aa bb" measures 50 at the second word,
            // so the lines become [0, 3) and [3, 5).
            if (wrap && lineHasWord && Measure(lineStart, wordEnd) > maxWidth) {
                lines.push_back({lineStart, i});  // the spaces before the word end that line
                lineStart = i;
            }
            // Measured again because the word may now stand on a new line. With characters 10 wide
            // and a limit of 25, "abcde" is cut into "ab", "cd" and "e". Taking at least one
            // character guarantees progress even at width zero.
            if (wrap && Measure(lineStart, wordEnd) > maxWidth) {
                // Too wide even alone: as many characters as fit, at least one.
                size_t cut = i + 1;
                while (cut < wordEnd && Measure(lineStart, cut + 1) <= maxWidth) ++cut;
                if (cut < wordEnd) {
                    lines.push_back({lineStart, cut});
                    lineStart = i = cut;
                    lineHasWord = false;
                    continue;
                }
            }
            lineHasWord = true;
            i = wordEnd;
        }
        // The last line is added even when empty: an empty text has one line, and "a\n" has two.
        lines.push_back({lineStart, n});
        return lines;
    }

private:
    const std::vector<StyledChar>& chars_;
    const Font& font_;
    float size_;
};

// Column and Row rely on the enumerators' order, three per row: MiddleRight is 5, so column 2 and
// row 1.
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    size_t i = 0;
    while (i < text.size()) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        size_t extra = 0;
        char32_t c = lead;
        if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            c = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            c = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            c = lead & 0x07;
        }
        // A stray continuation byte has extra 0 and fails here, as does a sequence cut off by the
        // end of the text; this also keeps the loop below within bounds.
        bool valid = (lead < 0x80 || extra > 0) && i + extra < text.size();
        for (size_t k = 1; valid && k <= extra; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            // Each continuation byte adds six bits: C3 A9 starts with 3 and becomes 3 * 64 + 0x29
            // = 0xE9.
            c = (c << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back(U'\uFFFD');
            // Skips only one byte, so decoding picks up again at the next valid lead. A three-byte
            // character missing its last byte gives two replacement characters.
            ++i;
            continue;
        }
        out.push_back(c);
        i += extra + 1;
    }
    return out;
}

TextLayout LayOutText(const std::vector<TextRun>& runs, const Color& defaultColor, const Font& font,
                      const TextLayoutSettings& settings, const UiRect& rect) {
    std::vector<StyledChar> chars;
    for (const TextRun& run : runs) {
        Color color = run.hasColor ? run.color.WithAlpha(run.color.a * defaultColor.a) : defaultColor;
        // Dropping '\r' makes "\r\n" count as a single line break.
        for (char32_t c : DecodeUtf8(run.text))
            if (c != U'\r') chars.push_back({c, color});
    }
    const float size = settings.fontSize;
    LineBreaker breaker(chars, font, size);
    auto ranges = breaker.Break(settings.wrap, rect.width);

    TextLayout layout;
    float lineHeight = font.LineHeight(size) * settings.lineSpacing;
    layout.height = lineHeight * static_cast<float>(ranges.size());
    // Top edge of the whole block, with y pointing up. For a rectangle from 0 to 100 and two lines
    // of 20, it is 100, 70 or 40 for upper, middle and lower. Text that is too tall overflows
    // downwards, both ways or upwards accordingly.
    float top = Row(settings.alignment) == 0   ? rect.YMax()
                : Row(settings.alignment) == 1 ? rect.Center().y + layout.height * 0.5f
                                               : rect.YMin() + layout.height;
    for (size_t lineIndex = 0; lineIndex < ranges.size(); ++lineIndex) {
        auto [begin, end] = ranges[lineIndex];
        TextLine line;
        line.width = breaker.Measure(begin, end);
        line.baseline = top - lineHeight * static_cast<float>(lineIndex) - font.Ascent(size);
        line.firstGlyph = layout.glyphs.size();
        float x = Column(settings.alignment) == 0   ? rect.XMin()
                  : Column(settings.alignment) == 1 ? rect.Center().x - line.width * 0.5f
                                                    : rect.XMax() - line.width;
        // Trailing spaces get glyphs too, although line.width leaves them out; in a right-aligned
        // line they lie beyond the right edge.
        for (size_t i = begin; i < end; ++i) {
            if (i > begin) x += font.Kerning(chars[i - 1].c, chars[i].c, size);
            layout.glyphs.push_back({chars[i].c, {x, line.baseline}, chars[i].color});
            x += font.Advance(chars[i].c, size);
        }
        line.glyphCount = layout.glyphs.size() - line.firstGlyph;
        layout.width = std::max(layout.width, line.width);
        layout.lines.push_back(line);
    }
    return layout;
}

}  // namespace engine
