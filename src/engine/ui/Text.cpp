/*
 * Keeps a string with its layout settings and turns them into textured quads, one for each glyph
 * the atlas can supply. Setters mark the vertices dirty, and PopulateMesh then lays the text out
 * and reads glyph places from the atlas. It also records the font, texture and atlas generation it
 * used, which MeshOutdated compares with the present ones to catch changes no setter saw. Layouts
 * are computed afresh on each request, not cached.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/io/StateWriter.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/GlyphAtlas.h"

namespace engine {

// An equal string returns early and so costs no mesh rebuild; the other setters for plain values
// do the same.
void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    SetVerticesDirty();
}

void Text::SetFontSize(float size) {
    if (size == settings_.fontSize) return;
    settings_.fontSize = size;
    SetVerticesDirty();
}

void Text::SetAlignment(TextAnchor alignment) {
    if (alignment == settings_.alignment) return;
    settings_.alignment = alignment;
    SetVerticesDirty();
}

void Text::SetWrap(bool wrap) {
    if (wrap == settings_.wrap) return;
    settings_.wrap = wrap;
    SetVerticesDirty();
}

void Text::SetLineSpacing(float spacing) {
    if (spacing == settings_.lineSpacing) return;
    settings_.lineSpacing = spacing;
    SetVerticesDirty();
}

void Text::SetRichText(bool richText) {
    if (richText == richText_) return;
    richText_ = richText;
    SetVerticesDirty();
}

void Text::SetFont(std::shared_ptr<Font> font) {
    font_ = std::move(font);
    SetVerticesDirty();
}

// Looked up on each call, so a text without its own font follows a change of the default. The
// result is null when there is neither a font nor a current engine.
std::shared_ptr<Font> Text::ResolvedFont() const {
    if (font_) return font_;
    Engine* engine = Engine::Current();
    return engine ? engine->GetService<Fonts>().Default() : nullptr;
}

TextLayout Text::LayOut(const Font& font, const TextLayoutSettings& settings, const UiRect& rect) const {
    // With rich text off, the whole string is one run without a colour, so tags come out as
    // ordinary characters.
    std::vector<TextRun> runs = richText_ ? ParseColorMarkup(text_) : std::vector<TextRun>{{text_, false, {}}};
    return LayOutText(runs, GetColor(), font, settings, rect);
}

TextLayout Text::ComputeLayout() const {
    std::shared_ptr<Font> font = ResolvedFont();
    return font ? LayOut(*font, settings_, GetRectTransform().Rect()) : TextLayout{};
}

float Text::PreferredWidth() const {
    std::shared_ptr<Font> font = ResolvedFont();
    if (!font) return 0;
    // Wrapping is turned off in a copy of the settings, so the rectangle's width has no influence;
    // '\n' still ends lines.
    TextLayoutSettings unwrapped = settings_;
    unwrapped.wrap = false;
    return LayOut(*font, unwrapped, GetRectTransform().Rect()).width;
}

bool Text::MeshOutdated() const {
    std::shared_ptr<Font> font = ResolvedFont();
    if (font.get() != builtFont_) return true;
    // A null texture means the last build ended early with no glyphs, so there are no atlas
    // coordinates that could go stale.
    if (!font || !builtTexture_) return false;
    int pixelSize = std::max(1, static_cast<int>(std::lround(settings_.fontSize * BuildPixelsPerUnit())));
    return font->Atlas(pixelSize).Generation() != builtGeneration_;
}

void Text::PopulateMesh(UiMesh& mesh) {
    std::shared_ptr<Font> font = ResolvedFont();
    // Recorded before the early return; otherwise MeshOutdated would go on reporting a font change
    // for an empty text.
    builtFont_ = font.get();
    builtTexture_ = nullptr;
    if (!font || text_.empty()) return;
    float pixelsPerUnit = BuildPixelsPerUnit() > 0 ? BuildPixelsPerUnit() : 1;
    int pixelSize = std::max(1, static_cast<int>(std::lround(settings_.fontSize * pixelsPerUnit)));
    GlyphAtlas& atlas = font->Atlas(pixelSize);
    TextLayout layout = LayOut(*font, settings_, GetRectTransform().Rect());
    // Glyphs rasterised for this text may grow the atlas and move earlier glyphs: add them all
    // first, then read their places.
    for (const LaidOutGlyph& g : layout.glyphs) atlas.Glyph(g.codepoint);
    // Uses the rounded pixel size so that glyphs keep their laid-out size. Font size 13 at 1.25
    // pixels per unit gives 16.25, rounded to 16; each pixel is then 13 / 16 = 0.8125 units, and
    // 16 pixels span 13 units again.
    float unitsPerPixel = settings_.fontSize / static_cast<float>(pixelSize);
    for (const LaidOutGlyph& g : layout.glyphs) {
        const AtlasGlyph* glyph = atlas.Glyph(g.codepoint);
        // A glyph the atlas cannot supply leaves a gap, because the layout has already advanced
        // past it.
        if (!glyph) continue;
        Vector2 min = g.pen + Vector2{glyph->left, glyph->bottom} * unitsPerPixel;
        Vector2 max = g.pen + Vector2{glyph->right, glyph->top} * unitsPerPixel;
        mesh.AddQuad(min, max, g.color, glyph->uvMin, glyph->uvMax);
    }
    builtTexture_ = &atlas.GetTexture();
    // Read after all glyphs were added, since adding them can itself change the atlas.
    builtGeneration_ = atlas.Generation();
}

void Text::DescribeState(StateWriter& out) const {
    out.Field("text", text_);
    out.Field("fontSize", settings_.fontSize);
    out.Field("color", GetColor());
}

}  // namespace engine
