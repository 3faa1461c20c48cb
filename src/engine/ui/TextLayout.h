#pragma once
// Lays out styled text in a rectangle: hard line breaks at '\n', word wrapping at spaces (a
// word wider than the rectangle is broken between characters), and one of nine alignments.

#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMarkup.h"

namespace engine {

class Font;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct TextLayoutSettings {
    float fontSize = 40;                        ///< em size in canvas units
    float lineSpacing = 1;                      ///< multiple of the font's line height
    bool wrap = true;                           ///< break lines that are wider than the rectangle
    TextAnchor alignment = TextAnchor::UpperLeft;
};

struct LaidOutGlyph {
    char32_t codepoint = 0;
    Vector2 pen;   ///< pen position on the baseline (canvas units, the rectangle's space)
    Color color;   ///< the run's colour (or the default colour passed in)
};

struct TextLine {
    size_t firstGlyph = 0, glyphCount = 0;  ///< range in TextLayout::glyphs
    float width = 0;                        ///< without trailing spaces (canvas units)
    float baseline = 0;                     ///< y of the baseline
};

struct TextLayout {
    std::vector<LaidOutGlyph> glyphs;  ///< every character but the line breaks, in order
    std::vector<TextLine> lines;
    float width = 0;   ///< widest line
    float height = 0;  ///< line count times line height
};

/// Decodes UTF-8; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

/// Lays out `runs` in `rect`; runs without a colour take `defaultColor`. A run's colour keeps
/// its own red, green and blue, and its alpha is multiplied by the default colour's alpha so
/// that fading a text fades its coloured parts too.
TextLayout LayOutText(const std::vector<TextRun>& runs, const Color& defaultColor, const Font& font,
                      const TextLayoutSettings& settings, const UiRect& rect);

}  // namespace engine
