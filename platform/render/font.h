#pragma once
// Fonts: a glyph atlas baked from a TrueType file with stb_truetype, and the
// layout of interface texts over it.
//
// The atlas holds printable ASCII, Latin-1 and a few typographic marks, at
// one pixel height; drawing at another size scales the glyphs. Code points
// that are not in the atlas show as '?'.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/ui/graphic.h"
#include "platform/ui/screen.h"

namespace engine::render {

// One glyph at the source's pixel height, relative to the pen on the
// baseline, y up.
struct Glyph {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad
  Vector2 uv0{0, 0}, uv1{0, 0};          // atlas coordinates of (x0, y0) and (x1, y1)
  float advance = 0;
};

// What the layout needs of a font.
class GlyphSource {
 public:
  virtual ~GlyphSource() = default;
  virtual float pixelHeight() const = 0;
  virtual float ascent() const = 0;   // above the baseline, > 0
  virtual float descent() const = 0;  // below the baseline, < 0
  virtual float lineGap() const = 0;
  // Never null: unknown code points give the replacement glyph.
  virtual const Glyph& GlyphFor(char32_t codePoint) const = 0;
};

class FontAtlas final : public GlyphSource {
 public:
  // Bakes the font file at `pixelHeight`. Null with `error` set when the
  // file cannot be read or is no font.
  static std::unique_ptr<FontAtlas> Load(const std::string& path, float pixelHeight, std::string* error = nullptr);
  // The game's font (DejaVu Sans), baked once per process; null (logged
  // once) when it is missing.
  static const FontAtlas* Default();

  float pixelHeight() const override { return pixelHeight_; }
  float ascent() const override { return ascent_; }
  float descent() const override { return descent_; }
  float lineGap() const override { return lineGap_; }
  const Glyph& GlyphFor(char32_t codePoint) const override;
  bool Has(char32_t codePoint) const;

  int width() const { return width_; }
  int height() const { return height_; }
  // One byte of coverage per texel, rows from the top.
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }

 private:
  FontAtlas() = default;
  float pixelHeight_ = 0, ascent_ = 0, descent_ = 0, lineGap_ = 0;
  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> pixels_;
  std::vector<std::pair<char32_t, Glyph>> glyphs_;  // sorted by code point
  Glyph replacement_;
};

// Decodes UTF-8; malformed bytes come out as U+FFFD.
std::u32string DecodeUtf8(const std::string& text);

// A laid-out text: glyph quads (in the text rectangle's space, y up) and
// inline sprite squares.
struct TextQuad {
  ui::Rect rect;
  Vector2 uv0{0, 0}, uv1{0, 0};
  bool sprite = false;
  int spriteIndex = 0;
};

struct TextLayout {
  std::vector<TextQuad> quads;
  int lines = 0;
  float width = 0;  // of the widest line
};

// Lays the runs out in `box` at `fontSize`: lines break at "\n" and, when
// the box has a width, before a word that would cross its right edge (a
// single word wider than the box overflows); the block is placed by
// `alignment`. An inline sprite is one font size wide.
TextLayout LayoutText(const std::vector<ui::TextRun>& runs, float fontSize, const ui::Rect& box, ui::TextAnchor alignment,
                      const GlyphSource& font);

}  // namespace engine::render
