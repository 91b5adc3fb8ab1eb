#include "platform/render/font.h"

#include <gtest/gtest.h>

namespace engine::render {
namespace {

// Every glyph 10 wide and 20 tall at pixel height 20: ascent 16, descent -4.
class FixedFont : public GlyphSource {
 public:
  FixedFont() {
    glyph_.x0 = 0;
    glyph_.x1 = 10;
    glyph_.y0 = 0;
    glyph_.y1 = 14;
    glyph_.advance = 10;
    space_.advance = 10;
  }
  float pixelHeight() const override { return 20; }
  float ascent() const override { return 16; }
  float descent() const override { return -4; }
  float lineGap() const override { return 0; }
  const Glyph& GlyphFor(char32_t c) const override { return c == U' ' ? space_ : glyph_; }

 private:
  Glyph glyph_, space_;
};

std::vector<ui::TextRun> Runs(const std::string& s) { return ui::ParseSpriteTags(s); }

struct AlignCase {
  const char* name;
  ui::TextAnchor anchor;
  float left;      // x of the first glyph
  float baseline;  // y of the first line's baseline
};

class TextAlignmentTest : public ::testing::TestWithParam<AlignCase> {};

// A box 100 x 60 at (0, 0); the text "ab" is 20 wide and one line 20 high.
TEST_P(TextAlignmentTest, PlacesTheBlock) {
  const auto& c = GetParam();
  const TextLayout l = LayoutText(Runs("ab"), 20, {0, 0, 100, 60}, c.anchor, FixedFont());
  ASSERT_EQ(l.quads.size(), 2u);
  EXPECT_FLOAT_EQ(l.quads[0].rect.x, c.left);
  EXPECT_FLOAT_EQ(l.quads[0].rect.y, c.baseline);
  EXPECT_FLOAT_EQ(l.quads[1].rect.x, c.left + 10);
  EXPECT_EQ(l.lines, 1);
  EXPECT_FLOAT_EQ(l.width, 20);
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, TextAlignmentTest,
    ::testing::Values(AlignCase{"UpperLeft", ui::TextAnchor::UpperLeft, 0, 44},
                      AlignCase{"UpperCenter", ui::TextAnchor::UpperCenter, 40, 44},
                      AlignCase{"UpperRight", ui::TextAnchor::UpperRight, 80, 44},
                      AlignCase{"MiddleLeft", ui::TextAnchor::MiddleLeft, 0, 24},
                      AlignCase{"MiddleCenter", ui::TextAnchor::MiddleCenter, 40, 24},
                      AlignCase{"LowerRight", ui::TextAnchor::LowerRight, 80, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextLayout, BreaksAtNewlinesAndBeforeWordsThatCrossTheEdge) {
  FixedFont f;
  // "aaa bbb" is 70 wide: in a 50-wide box "bbb" moves to a second line.
  TextLayout l = LayoutText(Runs("aaa bbb"), 20, {0, 0, 50, 100}, ui::TextAnchor::UpperLeft, f);
  ASSERT_EQ(l.lines, 2);
  ASSERT_EQ(l.quads.size(), 6u);
  EXPECT_FLOAT_EQ(l.quads[3].rect.x, 0);                           // the second word starts the line
  EXPECT_FLOAT_EQ(l.quads[0].rect.y - l.quads[3].rect.y, 20);      // one line lower
  EXPECT_FLOAT_EQ(l.width, 30);                                    // the space at the break is dropped

  l = LayoutText(Runs("a\nb"), 20, {0, 0, 0, 100}, ui::TextAnchor::UpperLeft, f);
  EXPECT_EQ(l.lines, 2);

  // A word wider than the box stays whole on its own line.
  l = LayoutText(Runs("abcdefgh"), 20, {0, 0, 30, 100}, ui::TextAnchor::UpperLeft, f);
  EXPECT_EQ(l.lines, 1);
  EXPECT_FLOAT_EQ(l.width, 80);

  // Without a width nothing wraps.
  l = LayoutText(Runs("aaa bbb ccc"), 20, {0, 0, 0, 0}, ui::TextAnchor::UpperLeft, f);
  EXPECT_EQ(l.lines, 1);
}

TEST(TextLayout, SpritesAreOneFontSizeWideAndScaleWithTheFont) {
  FixedFont f;
  const TextLayout l = LayoutText(Runs("<sprite=3>ab"), 40, {0, 0, 0, 0}, ui::TextAnchor::LowerLeft, f);
  ASSERT_EQ(l.quads.size(), 3u);
  EXPECT_TRUE(l.quads[0].sprite);
  EXPECT_EQ(l.quads[0].spriteIndex, 3);
  EXPECT_FLOAT_EQ(l.quads[1].rect.x, 40);  // after one font size
  EXPECT_FLOAT_EQ(l.quads[2].rect.x, 60);  // glyphs twice the source size
  EXPECT_FLOAT_EQ(l.width, 80);
}

TEST(TextLayout, NothingForEmptyTextOrNoSize) {
  FixedFont f;
  EXPECT_TRUE(LayoutText(Runs(""), 20, {0, 0, 100, 100}, ui::TextAnchor::UpperLeft, f).quads.empty());
  EXPECT_TRUE(LayoutText(Runs("abc"), 0, {0, 0, 100, 100}, ui::TextAnchor::UpperLeft, f).quads.empty());
}

TEST(Utf8, DecodesAndReplacesMalformedBytes) {
  EXPECT_EQ(DecodeUtf8("a\xC3\xA9\xE2\x82\xAC"), U"a\u00E9\u20AC");
  EXPECT_EQ(DecodeUtf8("\xFF" "b"), U"\uFFFD" "b");
  EXPECT_EQ(DecodeUtf8("\xE2\x82"), U"\uFFFD\uFFFD");  // cut short
  EXPECT_EQ(DecodeUtf8("\xC3" "a"), U"\uFFFD" "a");    // continuation missing
}

TEST(FontAtlas, BakesTheGameFont) {
  const FontAtlas* f = FontAtlas::Default();
  ASSERT_NE(f, nullptr) << "the DejaVu font (fonts-dejavu-core) is missing";
  EXPECT_TRUE(f->Has(U'A'));
  EXPECT_TRUE(f->Has(U'\u00E9'));
  EXPECT_TRUE(f->Has(U'\u2026'));
  EXPECT_GT(f->ascent(), 0);
  EXPECT_LT(f->descent(), 0);
  const Glyph& a = f->GlyphFor(U'A');
  EXPECT_GT(a.advance, 0);
  EXPECT_GT(a.x1, a.x0);
  // Unknown code points show as '?'.
  EXPECT_EQ(f->GlyphFor(U'\u4E2D').advance, f->GlyphFor(U'?').advance);
  // Something was drawn into the atlas.
  std::size_t inked = 0;
  for (auto p : f->pixels()) inked += p > 0;
  EXPECT_GT(inked, 1000u);
}

TEST(FontAtlas, RefusesFilesThatAreNoFonts) {
  std::string error;
  EXPECT_EQ(FontAtlas::Load("/nonexistent/font.ttf", 32, &error), nullptr);
  EXPECT_NE(error.find("cannot open"), std::string::npos);
  EXPECT_EQ(FontAtlas::Load("/proc/self/status", 32, &error), nullptr);
  EXPECT_NE(error.find("not a TrueType font"), std::string::npos);
}

}  // namespace
}  // namespace engine::render
