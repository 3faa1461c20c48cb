/*
 * Rasterises glyphs on first request and packs them into rows (shelves) from the bottom of a
 * square texture upwards. Glyph looks in its caches first, then tries Place and calls Grow until
 * the glyph fits or the size limit is reached. A Grow clears the placed glyphs, so pointers
 * returned by Glyph earlier must not be used after it.
 */
#include "engine/ui/GlyphAtlas.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

namespace {
std::unique_ptr<Texture> TransparentTexture(int side) {
    auto texture = std::make_unique<Texture>(side, side, Texture::Filter::Bilinear);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) texture->SetAlpha(x, y, 0);
    return texture;
}
}  // namespace

// At 32 pixels the estimate is 102400 pixels, so the side doubles from 64 to 512, since 256 * 256
// gives just 65536.
GlyphAtlas::GlyphAtlas(const Font& font, int pixelSize) : font_(font), pixelSize_(pixelSize) {
    // Room for the printable ASCII set at this size, rounded up to a power of two.
    int side = 64;
    while (side < kMaxSide && side * side < pixelSize * pixelSize * 100) side *= 2;
    textures_.push_back(TransparentTexture(side));
}

const AtlasGlyph* GlyphAtlas::Glyph(char32_t c) {
    if (auto it = placed_.find(c); it != placed_.end()) return &it->second;
    if (blank_.contains(c)) return nullptr;
    GlyphBitmap bitmap;
    if (!font_.Rasterize(c, pixelSize_, bitmap) || bitmap.width <= 0 || bitmap.height <= 0) {
        blank_[c] = true;
        return nullptr;
    }
    while (!Place(c, bitmap)) {
        if (GetTexture().Width() >= kMaxSide) {
            Log::Error("GlyphAtlas: no room left for more glyphs at size " + std::to_string(pixelSize_));
            // Remembered as blank, so later requests neither rasterise it again nor repeat the
            // error.
            blank_[c] = true;
            return nullptr;
        }
        Grow();
    }
    // Stored after placing: a Grow in the loop above refills from this map, and the new glyph must
    // not be in it yet or it would be placed twice.
    bitmaps_[c] = std::move(bitmap);
    textures_.back()->Apply();
    return &placed_[c];
}

bool GlyphAtlas::Place(char32_t c, const GlyphBitmap& bitmap) {
    Texture& texture = *textures_.back();
    int side = texture.Width();
    if (bitmap.width + 2 * kPadding > side) return false;
    // With side 64, shelfX_ 50 and a width of 20, the end would be 71, so the glyph starts a new
    // row above the tallest glyph of this one.
    if (shelfX_ + bitmap.width + kPadding > side) {  // next shelf
        shelfY_ += shelfHeight_ + kPadding;
        shelfX_ = kPadding;
        shelfHeight_ = 0;
    }
    if (shelfY_ + bitmap.height + kPadding > side) return false;
    // Texture rows run bottom to top; bitmap rows top to bottom.
    for (int row = 0; row < bitmap.height; ++row)
        for (int col = 0; col < bitmap.width; ++col)
            texture.SetAlpha(shelfX_ + col, shelfY_ + bitmap.height - 1 - row,
                             bitmap.coverage[static_cast<size_t>(row * bitmap.width + col)]);
    float s = static_cast<float>(side);
    AtlasGlyph glyph;
    glyph.left = static_cast<float>(bitmap.left);
    glyph.right = static_cast<float>(bitmap.left + bitmap.width);
    glyph.top = static_cast<float>(bitmap.top);
    glyph.bottom = static_cast<float>(bitmap.top - bitmap.height);
    glyph.uvMin = {static_cast<float>(shelfX_) / s, static_cast<float>(shelfY_) / s};
    glyph.uvMax = {static_cast<float>(shelfX_ + bitmap.width) / s, static_cast<float>(shelfY_ + bitmap.height) / s};
    placed_[c] = glyph;
    shelfX_ += bitmap.width + kPadding;
    shelfHeight_ = std::max(shelfHeight_, bitmap.height);
    return true;
}

void GlyphAtlas::Grow() {
    textures_.push_back(TransparentTexture(GetTexture().Width() * 2));
    shelfX_ = shelfY_ = kPadding;
    shelfHeight_ = 0;
    // The old texture coordinates are fractions of the smaller side and would point at wrong
    // pixels in the new texture.
    placed_.clear();
    for (auto& [c, bitmap] : bitmaps_) Place(c, bitmap);
    ++generation_;
}

}  // namespace engine
