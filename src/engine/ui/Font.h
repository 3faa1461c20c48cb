#pragma once
// A typeface: metrics for laying out text and glyph rasterisation for drawing it. Sizes are
// em sizes in any unit (canvas units for layout, pixels for rasterising); metrics come back in
// the same unit. The TrueType implementation lives in the backends.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GlyphAtlas;

/// One rasterised glyph: coverage rows from top to bottom.
struct GlyphBitmap {
    int width = 0, height = 0;          ///< pixels
    int left = 0;                       ///< pen position to the bitmap's left edge (pixels)
    int top = 0;                        ///< baseline up to the bitmap's top row (pixels)
    std::vector<std::uint8_t> coverage; ///< width * height bytes, 0..255
};

class Font {
public:
    Font();
    virtual ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// Baseline up to the top of the tallest glyphs, for em size `size`.
    virtual float Ascent(float size) const = 0;
    /// Baseline down to the bottom of the lowest glyphs (negative).
    virtual float Descent(float size) const = 0;
    /// Extra space between one line's descent and the next line's ascent.
    virtual float LineGap(float size) const = 0;
    /// How far the pen moves after `c`.
    virtual float Advance(char32_t c, float size) const = 0;
    /// Pen adjustment between two neighbouring characters.
    virtual float Kerning(char32_t left, char32_t right, float size) const = 0;
    /// Rasterises `c` at `pixelSize` pixels per em; false when nothing is drawn for it
    /// (white space, or a font that only has metrics).
    virtual bool Rasterize(char32_t c, int pixelSize, GlyphBitmap& out) const = 0;

    /// Baseline-to-baseline distance of single-spaced lines.
    float LineHeight(float size) const { return Ascent(size) - Descent(size) + LineGap(size); }
    /// The atlas of this font's glyphs at `pixelSize` (made on first use).
    GlyphAtlas& Atlas(int pixelSize);

    /// Loads a TrueType or OpenType file; nullptr (and an error line) when it cannot.
    static std::shared_ptr<Font> LoadTrueType(const std::string& path);
    /// The file of the system font that best matches a family name such as "sans-serif";
    /// empty when the font configuration finds none.
    static std::string FindSystemFont(const std::string& family);

private:
    std::map<int, std::unique_ptr<GlyphAtlas>> atlases_;
};

}  // namespace engine
