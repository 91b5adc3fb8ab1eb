/*
 * Bakes a TrueType font into one texture atlas and lays out text runs as quads that refer to it.
 * FontAtlas::Load packs a fixed set of characters at one pixel height and keeps their metrics
 * sorted by code point for binary search. LayoutText then decodes the runs into items, breaks them
 * into lines and places each item from a baseline, scaling the baked metrics to the wanted font
 * size. Layout needs only a GlyphSource, and y grows upwards throughout.
 */
#include "platform/render/font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/engine/log.h"

namespace engine::render {

namespace {

// Code points baked besides printable ASCII and Latin-1.
constexpr char32_t kExtra[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2191,
                               0x2193, 0x2190, 0x2192, 0xFFFD};

}  // namespace

// Returns null on failure and, if `error` is given, writes the path and the reason there.
std::unique_ptr<FontAtlas> FontAtlas::Load(const std::string& path, float pixelHeight, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = path + ": " + why;
    return nullptr;
  };
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("cannot open the font file");
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  // stb_truetype is not told the size of the data, so a file shorter than the 12-byte font header
  // is refused before it is read.
  if (data.size() < 12) return fail("not a TrueType font");
  const int offset = stbtt_GetFontOffsetForIndex(data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&info, data.data(), offset)) return fail("not a TrueType font");

  std::vector<int> codes;
  for (int c = 32; c < 127; ++c) codes.push_back(c);
  for (int c = 160; c < 256; ++c) codes.push_back(c);
  for (char32_t c : kExtra) codes.push_back(static_cast<int>(c));

  std::unique_ptr<FontAtlas> atlas(new FontAtlas());
  atlas->pixelHeight_ = pixelHeight;
  // Runs parallel to `codes`: entry i describes codes[i].
  std::vector<stbtt_packedchar> packed(codes.size());
  // Two samples across each texel keep small and scaled text smooth; fall
  // back to one when the atlas would not hold them.
  bool ok = false;
  for (int oversample : {2, 1}) {
    atlas->width_ = 1024;
    atlas->height_ = 1024;
    // Cleared for each attempt, so nothing of a failed packing remains in the pixels.
    atlas->pixels_.assign(static_cast<std::size_t>(atlas->width_) * atlas->height_, 0);
    stbtt_pack_context pc;
    if (!stbtt_PackBegin(&pc, atlas->pixels_.data(), atlas->width_, atlas->height_, 0, 1, nullptr)) break;
    stbtt_PackSetOversampling(&pc, oversample, oversample);
    stbtt_pack_range range{};
    range.font_size = pixelHeight;
    range.array_of_unicode_codepoints = codes.data();
    range.num_chars = static_cast<int>(codes.size());
    range.chardata_for_range = packed.data();
    ok = stbtt_PackFontRanges(&pc, data.data(), 0, &range, 1) != 0;
    stbtt_PackEnd(&pc);
    if (ok) break;
  }
  if (!ok) return fail("the glyphs do not fit the atlas");

  const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  // The font's descent is negative, below the baseline, so ascent minus descent is the full height
  // of a line.
  atlas->ascent_ = ascent * scale;
  atlas->descent_ = descent * scale;
  atlas->lineGap_ = gap * scale;

  for (std::size_t i = 0; i < codes.size(); ++i) {
    // A glyph the font lacks packs as an empty box; leave it out so it shows
    // as the replacement.
    if (codes[i] > 255 && stbtt_FindGlyphIndex(&info, codes[i]) == 0) continue;
    float x = 0, y = 0;
    stbtt_aligned_quad q;
    // Starting from pen position 0, the quad comes out relative to the pen; the last argument
    // keeps it from being rounded to whole pixels.
    stbtt_GetPackedQuad(packed.data(), atlas->width_, atlas->height_, static_cast<int>(i), &x, &y, &q, 0);
    Glyph g;
    g.x0 = q.x0;
    g.x1 = q.x1;
    g.y0 = -q.y1;  // the packer's y grows downwards
    g.y1 = -q.y0;
    // Flipping y swaps top and bottom, so the texture's t is swapped as well: uv0 belongs to the
    // lower left corner, uv1 to the upper right.
    g.uv0 = {q.s0, q.t1};
    g.uv1 = {q.s1, q.t0};
    g.advance = packed[i].xadvance;
    atlas->glyphs_.emplace_back(static_cast<char32_t>(codes[i]), g);
  }
  // The extra code points are not listed in ascending order, and both lookups need them so. This
  // must come before the '?' lookup on the next line.
  std::sort(atlas->glyphs_.begin(), atlas->glyphs_.end(), [](auto& a, auto& b) { return a.first < b.first; });
  atlas->replacement_ = atlas->Has(U'?') ? atlas->GlyphFor(U'?') : Glyph{};
  return atlas;
}

// Loads once, on the first call, and keeps the outcome: after a failure the error is logged a
// single time and each call returns null.
const FontAtlas* FontAtlas::Default() {
  static const std::unique_ptr<FontAtlas> font = [] {
    std::string error;
    auto f = Load(GARRISON_DEFAULT_FONT, 48, &error);
    if (!f) Log::Error("font: " + error + "; texts are not drawn");
    return f;
  }();
  return font.get();
}

bool FontAtlas::Has(char32_t c) const {
  auto it = std::lower_bound(glyphs_.begin(), glyphs_.end(), c, [](auto& g, char32_t v) { return g.first < v; });
  return it != glyphs_.end() && it->first == c;
}

const Glyph& FontAtlas::GlyphFor(char32_t c) const {
  auto it = std::lower_bound(glyphs_.begin(), glyphs_.end(), c, [](auto& g, char32_t v) { return g.first < v; });
  return it != glyphs_.end() && it->first == c ? it->second : replacement_;
}

// Malformed input never stops the decoding: a bad byte becomes U+FFFD and reading goes on at the
// next one.
std::u32string DecodeUtf8(const std::string& s) {
  std::u32string out;
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    // Catches a byte that cannot start a character, and a sequence cut off by the end of the
    // string.
    if (extra < 0 || i + extra >= s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 following bytes. E2 80
    // 93 starts as 2, becomes 0x80, then 0x2013.
    char32_t c = extra == 0 ? b : b & (0x3F >> extra);
    bool good = true;
    for (int k = 1; k <= extra; ++k) {
      const auto n = static_cast<unsigned char>(s[i + k]);
      if ((n & 0xC0) != 0x80) {
        good = false;
        break;
      }
      c = (c << 6) | (n & 0x3F);
    }
    if (!good) {
      out.push_back(0xFFFD);
      // Skips only the lead byte, so a valid character after it survives: C3 41 gives U+FFFD and
      // then 'A'.
      ++i;
      continue;
    }
    out.push_back(c);
    i += extra + 1;
  }
  return out;
}

// ---------------------------------------------------------------- layout

namespace {

// One unit of layout. `code` matters for glyphs, `sprite` for sprites, and `advance` is already at
// the final font size.
struct Item {
  enum class Kind { Glyph, Sprite, Space, Newline } kind = Kind::Glyph;
  char32_t code = 0;
  int sprite = 0;
  float advance = 0;
};

struct Line {
  std::vector<Item> items;
  float width = 0;  // without trailing spaces
};

std::vector<Item> Items(const std::vector<ui::TextRun>& runs, float scale, float fontSize, const GlyphSource& font) {
  std::vector<Item> items;
  for (const auto& run : runs) {
    if (run.kind == ui::TextRun::Kind::Sprite) {
      items.push_back({Item::Kind::Sprite, 0, run.spriteIndex, fontSize});
      continue;
    }
    for (char32_t c : DecodeUtf8(run.text)) {
      // Dropped so that a CR LF pair makes one line break, not two.
      if (c == U'\r') continue;
      if (c == U'\n') {
        items.push_back({Item::Kind::Newline, c, 0, 0});
        continue;
      }
      if (c == U'\t') c = U' ';
      const float adv = font.GlyphFor(c).advance * scale;
      items.push_back({c == U' ' ? Item::Kind::Space : Item::Kind::Glyph, c, 0, adv});
    }
  }
  return items;
}

// Greedy wrapping at spaces. There is at least one line, even for no items, and a `maxWidth` of 0
// or less turns wrapping off. A word wider than the box gets a line of its own and sticks out, as
// words are never split.
std::vector<Line> BreakLines(const std::vector<Item>& items, float maxWidth) {
  std::vector<Line> lines(1);
  // Spaces wait here until a word follows on the same line. They are lost at a wrap, a line break
  // or the end, so they do not shift centred or right-aligned text, but spaces that open a line
  // are kept as an indent.
  std::vector<Item> pendingSpaces;
  float pendingWidth = 0;
  std::size_t i = 0;
  while (i < items.size()) {
    const Item& it = items[i];
    if (it.kind == Item::Kind::Newline) {
      lines.emplace_back();
      pendingSpaces.clear();
      pendingWidth = 0;
      ++i;
      continue;
    }
    if (it.kind == Item::Kind::Space) {
      pendingSpaces.push_back(it);
      pendingWidth += it.advance;
      ++i;
      continue;
    }
    // A word: glyphs and sprites up to the next space or line break.
    std::size_t j = i;
    float wordWidth = 0;
    while (j < items.size() && (items[j].kind == Item::Kind::Glyph || items[j].kind == Item::Kind::Sprite))
      wordWidth += items[j++].advance;
    Line* line = &lines.back();
    const bool lineHasWords = line->width > 0 || !line->items.empty();
    // With a limit of 100, a line of 60, a space of 5 and a word of 40 make 105, so the word
    // wraps. The 0.01 absorbs rounding when a text fits exactly.
    if (maxWidth > 0 && lineHasWords && line->width + pendingWidth + wordWidth > maxWidth + 0.01f) {
      lines.emplace_back();
      // Taken again because adding a line may move the vector's storage.
      line = &lines.back();
    } else {
      line->items.insert(line->items.end(), pendingSpaces.begin(), pendingSpaces.end());
      line->width += pendingWidth;
    }
    pendingSpaces.clear();
    pendingWidth = 0;
    line->items.insert(line->items.end(), items.begin() + static_cast<std::ptrdiff_t>(i),
                       items.begin() + static_cast<std::ptrdiff_t>(j));
    line->width += wordWidth;
    i = j;
  }
  return lines;
}

}  // namespace

TextLayout LayoutText(const std::vector<ui::TextRun>& runs, float fontSize, const ui::Rect& box, ui::TextAnchor alignment,
                      const GlyphSource& font) {
  TextLayout out;
  if (fontSize <= 0 || font.pixelHeight() <= 0) return out;
  const float scale = fontSize / font.pixelHeight();
  const auto lines = BreakLines(Items(runs, scale, fontSize, font), box.width);
  out.lines = static_cast<int>(lines.size());

  const float ascent = font.ascent() * scale, descent = font.descent() * scale;
  const float lineHeight = (font.ascent() - font.descent() + font.lineGap()) * scale;
  const float block = ascent - descent + lineHeight * (lines.size() - 1);
  const int a = static_cast<int>(alignment);
  // Relies on the anchors being numbered row by row: 5 is row 1, column 2, middle right.
  const int row = a / 3, column = a % 3;  // upper/middle/lower, left/centre/right
  float top = box.yMax();
  if (row == 1) top = box.y + box.height * 0.5f + block * 0.5f;
  if (row == 2) top = box.y + block;

  float baseline = top - ascent;
  for (const Line& line : lines) {
    out.width = std::max(out.width, line.width);
    float pen = box.x;
    if (column == 1) pen = box.x + (box.width - line.width) * 0.5f;
    if (column == 2) pen = box.xMax() - line.width;
    for (const Item& it : line.items) {
      if (it.kind == Item::Kind::Glyph) {
        const Glyph& g = font.GlyphFor(it.code);
        // Glyphs without an area get no quad but still move the pen below.
        if (g.x1 > g.x0 && g.y1 > g.y0) {
          TextQuad q;
          q.rect = {pen + g.x0 * scale, baseline + g.y0 * scale, (g.x1 - g.x0) * scale, (g.y1 - g.y0) * scale};
          q.uv0 = g.uv0;
          q.uv1 = g.uv1;
          out.quads.push_back(q);
        }
      } else if (it.kind == Item::Kind::Sprite) {
        TextQuad q;
        const float side = fontSize * 0.9f;
        // The square is centred in its advance and midway between ascent and descent. At font size
        // 20 it is 18 wide with 1 free on each side.
        q.rect = {pen + (fontSize - side) * 0.5f, baseline + (ascent + descent) * 0.5f - side * 0.5f, side, side};
        q.sprite = true;
        q.spriteIndex = it.sprite;
        out.quads.push_back(q);
      }
      pen += it.advance;
    }
    baseline -= lineHeight;
  }
  return out;
}

}  // namespace engine::render
