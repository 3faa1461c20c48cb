#pragma once
// A UI text: a UTF-8 string drawn in its rectangle with the tint colour, optional colour
// markup (<color=#RRGGBBAA>...</color>), line breaks, word wrapping and alignment. Glyphs come
// from the font's atlas at the pixel size the canvas shows the text at; the layout is the same
// headless and in a window.

#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Font;

class Text : public ComponentOf<Text, Graphic> {
public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    /// Em size in canvas units.
    float FontSize() const { return settings_.fontSize; }
    void SetFontSize(float size);
    TextAnchor Alignment() const { return settings_.alignment; }
    void SetAlignment(TextAnchor alignment);
    /// Break lines wider than the rectangle (false: lines end only at '\n').
    bool Wrap() const { return settings_.wrap; }
    void SetWrap(bool wrap);
    /// Multiple of the font's line height between baselines.
    float LineSpacing() const { return settings_.lineSpacing; }
    void SetLineSpacing(float spacing);
    /// Read colour markup (false: tags are shown as they are).
    bool RichText() const { return richText_; }
    void SetRichText(bool richText);
    /// The font (nullptr: the default font of the Fonts service).
    const std::shared_ptr<Font>& GetFont() const { return font_; }
    void SetFont(std::shared_ptr<Font> font);

    /// The layout in the current rectangle (canvas units).
    TextLayout ComputeLayout() const;
    /// Width of the widest line without wrapping (canvas units).
    float PreferredWidth() const;
    /// Height of the text wrapped at the current width (canvas units).
    float PreferredHeight() const { return ComputeLayout().height; }

    const Texture* MainTexture() const override { return builtTexture_; }
    void DescribeState(StateWriter& out) const override;

protected:
    void PopulateMesh(UiMesh& mesh) override;
    bool MeshOutdated() const override;

private:
    std::shared_ptr<Font> ResolvedFont() const;
    TextLayout LayOut(const Font& font, const TextLayoutSettings& settings, const UiRect& rect) const;

    std::string text_;
    TextLayoutSettings settings_;
    bool richText_ = true;
    std::shared_ptr<Font> font_;
    // What the current mesh was built from.
    const Font* builtFont_ = nullptr;
    const Texture* builtTexture_ = nullptr;
    std::uint64_t builtGeneration_ = 0;
};

}  // namespace engine
