/*
 * Follows a string on its way to the screen: colour markup is split into runs, UTF-8 is decoded,
 * runs are laid out as glyphs on lines, and a Text draws them as quads from a glyph atlas. The
 * layout tests use a font with fixed, round metrics, so positions can be stated exactly. The tests
 * on the default font compare ranges and relations instead, since its real figures depend on the
 * system.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Fonts.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextMarkup.h"
#include "support/UiTestScene.h"

using namespace engine;
using uitest::UiTestScene;

namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

// The runs hold the text without the tags that took effect; a run outside such tags has hasColor
// false, and its colour is then not compared.
struct MarkupCase {
    const char* text;
    std::vector<TextRun> runs;
};

// Six digits mean full alpha, and hex 80 becomes 128 / 255. Neighbours of the same colour merge,
// so two red runs give one "ab". A closing tag belongs to the nearest open one: in the "outer"
// case the inner tag is closed and colours its text, while the outer one stays visible as plain
// characters.
const MarkupCase kMarkupCases[] = {
    {"plain", {{"plain", false, {}}}},
    {"<color=#FF0000FF>red</color> rest", {{"red", true, kRed}, {" rest", false, {}}}},
    {"<color=#0000FF>six digits</color>", {{"six digits", true, kBlue}}},
    {"[Ads] <color=#FF8000FF>warn</color>", {{"[Ads] ", false, {}}, {"warn", true, {1, 128 / 255.0f, 0, 1}}}},
    {"<color=#FF0000FF>a<color=#0000FFFF>b</color>c</color>", {{"a", true, kRed}, {"b", true, kBlue}, {"c", true, kRed}}},
    {"<color=#FF0000FF>a</color><color=#FF0000FF>b</color>", {{"ab", true, kRed}}},
    {"<color=#GG0000FF>bad hex</color>", {{"<color=#GG0000FF>bad hex</color>", false, {}}}},
    {"<color=FF0000FF>no hash</color>", {{"<color=FF0000FF>no hash</color>", false, {}}}},
    {"<color=#FF0000FF>never closed", {{"<color=#FF0000FF>never closed", false, {}}}},
    {"stray</color> close", {{"stray</color> close", false, {}}}},
    {"<color=#FF0000FF>outer<color=#0000FFFF>inner</color>", {{"<color=#FF0000FF>outer", false, {}}, {"inner", true, kBlue}}},
    {"1 < 2 > 0 <color=#F00", {{"1 < 2 > 0 <color=#F00", false, {}}}},
};

TEST(TextMarkup, ColourTagsSplitTheTextAndMalformedOnesStayVisible) {
    for (const MarkupCase& c : kMarkupCases) {
        SCOPED_TRACE(c.text);
        std::vector<TextRun> runs = ParseColorMarkup(c.text);
        // The sizes must agree before the loop, which indexes both lists with the same i.
        ASSERT_EQ(runs.size(), c.runs.size());
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].text);
            EXPECT_EQ(runs[i].hasColor, c.runs[i].hasColor);
            if (c.runs[i].hasColor) {
                EXPECT_NEAR(runs[i].color.r, c.runs[i].color.r, 1e-6f);
                EXPECT_NEAR(runs[i].color.g, c.runs[i].color.g, 1e-6f);
                EXPECT_NEAR(runs[i].color.b, c.runs[i].color.b, 1e-6f);
                EXPECT_NEAR(runs[i].color.a, c.runs[i].color.a, 1e-6f);
            }
        }
    }
}

// A broken sequence costs one replacement character and decoding goes on at the next byte that can
// start a character: after the lone E2 lead byte, "(" and "x" both survive. In these literals a
// hex escape takes in all hex digits that follow, so the character after one must not be a digit
// or a letter from a to f.
TEST(TextMarkup, Utf8IsDecodedAndMalformedBytesBecomeReplacementCharacters) {
    EXPECT_EQ(DecodeUtf8("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), (std::u32string{U'a', U'\u00E9', U'\u20AC', U'\U0001F600'}));
    EXPECT_EQ(DecodeUtf8("\xC3"), std::u32string{U'\uFFFD'});
    EXPECT_EQ(DecodeUtf8("\x80z"), (std::u32string{U'\uFFFD', U'z'}));
    EXPECT_EQ(DecodeUtf8("\xE2(x"), (std::u32string{U'\uFFFD', U'(', U'x'}));
}

// Every character half an em wide, one em between baselines, nothing drawn.
class FixedFont final : public Font {
public:
    // At size 20 the ascent is 16 and the descent -4, which with no gap makes a line of 20.
    float Ascent(float size) const override { return 0.8f * size; }
    float Descent(float size) const override { return -0.2f * size; }
    float LineGap(float) const override { return 0; }
    float Advance(char32_t, float size) const override { return 0.5f * size; }
    float Kerning(char32_t, char32_t, float) const override { return 0; }
    // Reporting no bitmap is what keeps text in this font from producing quads.
    bool Rasterize(char32_t, int, GlyphBitmap&) const override { return false; }
};

struct Line {
    std::string text;
    float width;
};

// The glyphs of all lines lie in one list, and a line names its part by first index and count. The
// cast to char keeps ASCII only, which is enough for the texts used here.
std::vector<Line> LinesOf(const TextLayout& layout) {
    std::vector<Line> lines;
    for (const TextLine& l : layout.lines) {
        std::string text;
        for (size_t i = 0; i < l.glyphCount; ++i) text += static_cast<char>(layout.glyphs[l.firstGlyph + i].codepoint);
        lines.push_back({text, l.width});
    }
    return lines;
}

// At width 75, "aaa bbb" takes 70; the space after it would reach 80 but stays on the line, and
// the next word moves down. A word too long for a line is cut where it no longer fits: at width 35
// three characters take 30 and a fourth would need 40. Such a word still starts on a fresh line,
// as after "x ".
struct WrapCase {
    const char* text;
    float width;
    bool wrap;
    std::vector<std::string> lines;
};

// Size 20: every character is 10 units wide.
const WrapCase kWrapCases[] = {
    {"aaa bbb ccc", 75, true, {"aaa bbb ", "ccc"}},
    {"aaa bbb ccc", 200, true, {"aaa bbb ccc"}},
    {"aaa    bbb", 35, true, {"aaa    ", "bbb"}},
    {"abcdefghij", 35, true, {"abc", "def", "ghi", "j"}},
    {"a\n\nb", 200, true, {"a", "", "b"}},
    {"aaa bbb ccc", 35, false, {"aaa bbb ccc"}},
    {"x abcdefgh", 35, true, {"x ", "abc", "def", "gh"}},
};

TEST(TextLayout, LinesBreakAtLineFeedsAndWrapAtSpacesOrInsideOverlongWords) {
    FixedFont font;
    for (const WrapCase& c : kWrapCases) {
        SCOPED_TRACE(c.text);
        TextLayoutSettings settings;
        settings.fontSize = 20;
        settings.wrap = c.wrap;
        TextLayout layout = LayOutText({{c.text, false, {}}}, {}, font, settings, {0, 0, c.width, 100});
        std::vector<Line> lines = LinesOf(layout);
        ASSERT_EQ(lines.size(), c.lines.size());
        for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].text, c.lines[i]);
        // Empty lines count in full: "a", an empty line and "b" are 60 high.
        EXPECT_FLOAT_EQ(layout.height, 20.0f * static_cast<float>(c.lines.size()));
    }
}

// The width of 70 leaves out the space at the break, which matters for centred and right-aligned
// lines. MiddleRight starts at 25 - 70 = -45; its block of two lines is 40 high around y = 0, so
// the top is 20 and the first baseline 4.
struct AlignCase {
    TextAnchor anchor;
    Vector2 firstPen;  // expected pen of the first glyph
};

// Two lines, "aaa bbb" (70 wide) over "ccc" (30), in a 75 x 100 rectangle from (-50, -50);
// the ascent is 16, so a baseline lies 16 below the top of its line.
const AlignCase kAlignCases[] = {
    {TextAnchor::UpperLeft, {-50, 50 - 16}},
    {TextAnchor::UpperCenter, {-12.5f - 35, 50 - 16}},
    {TextAnchor::MiddleRight, {25 - 70, 20 - 16}},
    {TextAnchor::LowerLeft, {-50, -10 - 16}},
};

TEST(TextLayout, AlignmentPlacesTheBlockAndEachLineInTheRectangle) {
    FixedFont font;
    for (const AlignCase& c : kAlignCases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        TextLayoutSettings settings;
        settings.fontSize = 20;
        settings.alignment = c.anchor;
        TextLayout layout = LayOutText({{"aaa bbb ccc", false, {}}}, {}, font, settings, {-50, -50, 75, 100});
        ASSERT_EQ(layout.lines.size(), 2u);
        EXPECT_FLOAT_EQ(layout.lines[0].width, 70);
        EXPECT_NEAR(layout.glyphs[0].pen.x, c.firstPen.x, 1e-4f);
        EXPECT_NEAR(layout.glyphs[0].pen.y, c.firstPen.y, 1e-4f);
        // The y axis points up, so the second baseline is 20 lower, not higher.
        EXPECT_NEAR(layout.lines[1].baseline - layout.lines[0].baseline, -20, 1e-4f);
    }
}

// The tag gives the b an alpha of 1, yet 0.5 is expected: fading the whole text must fade its
// coloured parts too.
TEST(TextLayout, RunColoursKeepTheirHueAndTakeTheTextsAlpha) {
    FixedFont font;
    TextLayout layout = LayOutText(ParseColorMarkup("a<color=#FF0000FF>b</color>"), {0, 1, 0, 0.5f}, font, {}, {0, 0, 500, 100});
    ASSERT_EQ(layout.glyphs.size(), 2u);
    EXPECT_EQ(layout.glyphs[0].color, Color(0, 1, 0, 0.5f));
    EXPECT_EQ(layout.glyphs[1].color, Color(1, 0, 0, 0.5f));
}

TEST(UiText, TheSystemSansFontHasProportionalMetrics) {
    Engine engine;
    std::shared_ptr<Font> font = engine.GetService<Fonts>().Default();
    ASSERT_NE(font, nullptr);
    // Tells a proportional font from one with equal advances, where W and i would be the same
    // width.
    EXPECT_GT(font->Advance(U'W', 40), font->Advance(U'i', 40) * 2);
    EXPECT_GT(font->LineHeight(40), 40);
    EXPECT_LT(font->LineHeight(40), 56);
    EXPECT_GT(font->Ascent(40), 0);
    EXPECT_LT(font->Descent(40), 0);
    GlyphBitmap bitmap;
    EXPECT_TRUE(font->Rasterize(U'A', 32, bitmap));
    // A space has an advance but no shape, so there is nothing to rasterize.
    EXPECT_FALSE(font->Rasterize(U' ', 32, bitmap));
}

TEST(UiText, GlyphsAreDrawnFromTheAtlasOfTheSizeOnScreen) {
    UiTestScene ui(540, 960);  // canvas scale 0.5: size 40 shows at 20 pixels
    auto& text = ui.AddGraphic<Text>("label", {}, {800, 200});
    text.SetText("Hi <color=#FF0000FF>there</color>");
    text.SetColor({1, 1, 1, 0.5f});
    UiDrawList list = ui.Draw();
    ASSERT_EQ(list.batches.size(), 1u);
    const UiBatch& batch = list.batches[0];
    ASSERT_NE(batch.texture, nullptr);
    // Two triangles make a quad, six vertices per letter. The first vertex belongs to the white H
    // and the last to the red e.
    EXPECT_EQ(batch.vertices.size(), 7u * 6);  // seven letters, no quad for the space
    EXPECT_EQ(batch.vertices[0].color, Color(1, 1, 1, 0.5f));
    EXPECT_EQ(batch.vertices.back().color, Color(1, 0, 0, 0.5f));

    // The atlas is picked by pixel size, 40 x 0.5 = 20, and not by the font size in canvas units.
    GlyphAtlas& atlas = ui.engine.GetService<Fonts>().Default()->Atlas(20);
    EXPECT_EQ(batch.texture, &atlas.GetTexture());
    // Seven letters are drawn but only six differ, as e occurs twice.
    EXPECT_GE(atlas.GlyphCount(), 6u);
    const AtlasGlyph* h = atlas.Glyph(U'H');
    ASSERT_NE(h, nullptr);
    float coverage = 0;
    const Texture& texture = atlas.GetTexture();
    // Texture coordinates run from 0 to 1, so multiplying by the texture size gives the pixel
    // where the glyph begins. The sum over 10 x 10 pixels from there is above zero as soon as one
    // of them is covered.
    int x0 = static_cast<int>(h->uvMin.x * static_cast<float>(texture.Width()));
    int y0 = static_cast<int>(h->uvMin.y * static_cast<float>(texture.Height()));
    for (int y = y0; y < y0 + 10; ++y)
        for (int x = x0; x < x0 + 10; ++x) coverage += texture.GetPixel(x, y).a;
    EXPECT_GT(coverage, 0) << "the H is in the atlas";
}

TEST(UiText, WrappedTextReportsItsPreferredSize) {
    UiTestScene ui;
    auto& text = ui.AddGraphic<Text>("label", {}, {300, 100});
    text.SetFontSize(40);
    text.SetText("The quick brown fox jumps over the lazy dog");
    std::shared_ptr<Font> font = ui.engine.GetService<Fonts>().Default();
    TextLayout layout = text.ComputeLayout();
    EXPECT_GT(layout.lines.size(), 2u);
    for (const TextLine& line : layout.lines) EXPECT_LE(line.width, 300);
    EXPECT_FLOAT_EQ(text.PreferredHeight(), font->LineHeight(40) * static_cast<float>(layout.lines.size()));
    // The preferred width is that of the text without wrapping, so it exceeds the 300 units the
    // lines were fitted into.
    EXPECT_GT(text.PreferredWidth(), 300);
    text.SetWrap(false);
    EXPECT_EQ(text.ComputeLayout().lines.size(), 1u);
}

TEST(UiText, AFontWithMetricsOnlyLaysOutButDrawsNothing) {
    UiTestScene ui;
    ui.engine.GetService<Fonts>().SetDefault(std::make_shared<FixedFont>());
    auto& text = ui.AddGraphic<Text>("label", {}, {300, 100});
    text.SetFontSize(20);
    text.SetText("headless");
    // Eight characters at half of size 20 are 80 wide, measured without a single bitmap.
    EXPECT_FLOAT_EQ(text.PreferredWidth(), 80);
    EXPECT_TRUE(ui.Draw().batches.empty());
}

}  // namespace
