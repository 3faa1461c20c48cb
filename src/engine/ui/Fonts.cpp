#include "engine/ui/Fonts.h"

#include "engine/base/Log.h"

namespace engine {

namespace {

/// Metrics only: half an em per character, nothing rasterised.
class MetricsOnlyFont final : public Font {
public:
    // Descent is negative, so LineHeight adds it: size 40 gives 32 + 8 + 4 = 44.
    float Ascent(float size) const override { return 0.8f * size; }
    float Descent(float size) const override { return -0.2f * size; }
    float LineGap(float size) const override { return 0.1f * size; }
    float Advance(char32_t, float size) const override { return 0.5f * size; }
    float Kerning(char32_t, char32_t, float) const override { return 0; }
    bool Rasterize(char32_t, int, GlyphBitmap&) const override { return false; }
};

std::shared_ptr<Font> LoadSystemSans() {
    std::string path = Font::FindSystemFont("sans-serif");
    // An empty path skips loading, so a failed search and a failed load both reach the fallback.
    std::shared_ptr<Font> font = path.empty() ? nullptr : Font::LoadTrueType(path);
    if (font) return font;
    Log::Error("Fonts: no sans font found through fontconfig; texts are laid out but not drawn");
    return std::make_shared<MetricsOnlyFont>();
}

}  // namespace

std::shared_ptr<Font> Fonts::Default() {
    if (default_) return default_;
    // Initialised once, on the first call with default_ unset; the result is kept, even the
    // metrics-only fallback.
    static const std::shared_ptr<Font> systemSans = LoadSystemSans();
    return systemSans;
}

}  // namespace engine
