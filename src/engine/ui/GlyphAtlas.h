#pragma once
// The glyphs of one font at one pixel size, rasterised on first use into one texture (white
// with coverage as alpha). When the texture is full it is replaced by one twice as large; the
// old one stays alive, so meshes built this frame still point at valid pixels, and the
// generation number tells their owners to rebuild.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"

namespace engine {

struct AtlasGlyph {
    float left = 0, bottom = 0, right = 0, top = 0;  ///< quad relative to the pen on the baseline (pixels, y up)
    Vector2 uvMin, uvMax;                            ///< texture coordinates of the quad's corners
};

class GlyphAtlas {
public:
    GlyphAtlas(const Font& font, int pixelSize);

    int PixelSize() const { return pixelSize_; }
    /// The glyph of `c`, rasterised on first use; nullptr when nothing is drawn for it.
    const AtlasGlyph* Glyph(char32_t c);
    /// The current texture.
    const Texture& GetTexture() const { return *textures_.back(); }
    /// Grows whenever the texture was replaced (texture coordinates changed).
    std::uint64_t Generation() const { return generation_; }
    /// Number of glyphs with pixels in the atlas.
    size_t GlyphCount() const { return placed_.size(); }

private:
    static constexpr int kPadding = 1;
    static constexpr int kMaxSide = 4096;
    bool Place(char32_t c, const GlyphBitmap& bitmap);
    void Grow();

    const Font& font_;
    int pixelSize_;
    std::vector<std::unique_ptr<Texture>> textures_;  // the last one is current
    int shelfX_ = kPadding, shelfY_ = kPadding, shelfHeight_ = 0;
    std::unordered_map<char32_t, AtlasGlyph> placed_;
    std::unordered_map<char32_t, GlyphBitmap> bitmaps_;  // kept to refill a larger texture
    std::unordered_map<char32_t, bool> blank_;            // characters that draw nothing
    std::uint64_t generation_ = 1;
};

}  // namespace engine
