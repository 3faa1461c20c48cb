/*
 * Keeps one glyph atlas per pixel size; references from Atlas stay valid until the font is
 * destroyed.
 */
#include "engine/ui/Font.h"

#include "engine/ui/GlyphAtlas.h"

namespace engine {

Font::Font() = default;
Font::~Font() = default;

GlyphAtlas& Font::Atlas(int pixelSize) {
    auto& atlas = atlases_[pixelSize];
    if (!atlas) atlas = std::make_unique<GlyphAtlas>(*this, pixelSize);
    return *atlas;
}

}  // namespace engine
