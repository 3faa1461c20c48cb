// Font on stb_truetype: metrics in font units scaled to the asked em size, glyphs rasterised
// to coverage bitmaps.
#include <cmath>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "engine/base/Log.h"
#include "engine/ui/Font.h"

namespace engine {

namespace {

// stbtt_fontinfo points into data_ rather than copying it, so the bytes must stay unmoved and
// unchanged as long as the font lives. LoadTrueType hands a font out only after Init succeeded,
// which the other methods rely on.
class TrueTypeFont final : public Font {
public:
    explicit TrueTypeFont(std::vector<unsigned char> data) : data_(std::move(data)) {}

    bool Init() {
        // Index 0 is the first font of a collection or the only one of a plain file; data not
        // recognised as a font gives -1.
        int offset = stbtt_GetFontOffsetForIndex(data_.data(), 0);
        if (offset < 0 || !stbtt_InitFont(&info_, data_.data(), offset)) return false;
        stbtt_GetFontVMetrics(&info_, &ascent_, &descent_, &lineGap_);
        // This is the scale for an em of one pixel, so a metric is its units times this times
        // size: with 2048 units to the em, an ascent of 1536 at size 32 gives 24.
        unitsToEm_ = stbtt_ScaleForMappingEmToPixels(&info_, 1.0f);
        return true;
    }

    float Ascent(float size) const override { return static_cast<float>(ascent_) * unitsToEm_ * size; }
    // Usually negative, since it is measured upwards from the baseline.
    float Descent(float size) const override { return static_cast<float>(descent_) * unitsToEm_ * size; }
    float LineGap(float size) const override { return static_cast<float>(lineGap_) * unitsToEm_ * size; }

    float Advance(char32_t c, float size) const override {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info_, static_cast<int>(c), &advance, &bearing);
        return static_cast<float>(advance) * unitsToEm_ * size;
    }

    float Kerning(char32_t left, char32_t right, float size) const override {
        return static_cast<float>(stbtt_GetCodepointKernAdvance(&info_, static_cast<int>(left), static_cast<int>(right))) *
               unitsToEm_ * size;
    }

    bool Rasterize(char32_t c, int pixelSize, GlyphBitmap& out) const override {
        // A character the font lacks maps to glyph 0, the missing-character glyph, and is drawn
        // like any other; an empty glyph such as a space returns false and leaves out untouched.
        int glyph = stbtt_FindGlyphIndex(&info_, static_cast<int>(c));
        if (stbtt_IsGlyphEmpty(&info_, glyph)) return false;
        float scale = unitsToEm_ * static_cast<float>(pixelSize);
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(&info_, glyph, scale, scale, &x0, &y0, &x1, &y1);
        out.width = x1 - x0;
        out.height = y1 - y0;
        if (out.width <= 0 || out.height <= 0) return false;
        out.left = x0;
        out.top = -y0;  // stb's boxes are y down from the baseline
        out.coverage.assign(static_cast<size_t>(out.width * out.height), 0);
        // Rows are packed without padding, hence the width as stride, top row first.
        stbtt_MakeGlyphBitmap(&info_, out.coverage.data(), out.width, out.height, out.width, scale, scale, glyph);
        return true;
    }

private:
    std::vector<unsigned char> data_;
    stbtt_fontinfo info_{};
    int ascent_ = 0, descent_ = 0, lineGap_ = 0;
    float unitsToEm_ = 0;
};

}  // namespace

std::shared_ptr<Font> Font::LoadTrueType(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Font: cannot open " + path);
        return nullptr;
    }
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto font = std::make_shared<TrueTypeFont>(std::move(data));
    if (!font->Init()) {
        Log::Error("Font: not a TrueType font: " + path);
        return nullptr;
    }
    return font;
}

}  // namespace engine
