#pragma once
// Interface elements as triangles: images (their fill) and texts (glyphs and
// inline sprite icons), for the screen-space and world-space canvases.
//
// Sprites are not image files here: a sprite name may be given a shape and a
// colour in the asset "render/sprites" (a SpriteShapes: {"name": "...",
// "shape": "Disc" | "Ring" | "Rect" | "Chevron" | "DoubleChevron" |
// "TripleChevron" | "Star", "color": [r, g, b, a]}, the colour white when
// left out). A shape fills its rectangle: a disc or ring touches its sides,
// chevrons point up and stack from the top down, a star's five points reach
// the sides of its square. The colour tints the image's (or sprite
// renderer's) own colour. Other sprites and images without one are plain
// rectangles in the image's colour.
#include <string>
#include <vector>

#include "platform/engine/reflect.h"
#include "platform/render/font.h"
#include "platform/ui/graphic.h"

namespace engine {
class AssetDatabase;
}

namespace engine::render {

enum class SpriteShape { Rect, Disc, Ring, Chevron, DoubleChevron, TripleChevron, Star };

}  // namespace engine::render

GARRISON_ENUM_NAMES(engine::render::SpriteShape, {"Rect", engine::render::SpriteShape::Rect},
                    {"Disc", engine::render::SpriteShape::Disc}, {"Ring", engine::render::SpriteShape::Ring},
                    {"Chevron", engine::render::SpriteShape::Chevron},
                    {"DoubleChevron", engine::render::SpriteShape::DoubleChevron},
                    {"TripleChevron", engine::render::SpriteShape::TripleChevron},
                    {"Star", engine::render::SpriteShape::Star});

namespace engine::render {

class SpriteRenderer;

struct SpriteShapeEntry {
  std::string name;
  SpriteShape shape = SpriteShape::Rect;
  Color color = Color::White();
  static void Reflect(TypeBuilder<SpriteShapeEntry>& t) {
    t.Field("name", &SpriteShapeEntry::name).Field("shape", &SpriteShapeEntry::shape).Field("color", &SpriteShapeEntry::color);
  }
};

class SpriteShapes final : public Asset {
 public:
  static void Reflect(TypeBuilder<SpriteShapes>& t) { t.Field("sprites", &SpriteShapes::sprites); }
  GARRISON_TYPE_NAME(SpriteShapes)
  std::vector<SpriteShapeEntry> sprites;
  SpriteShape ShapeOf(const std::string& sprite) const;
  // The entry of a sprite, or null.
  const SpriteShapeEntry* Find(const std::string& sprite) const;
  // "render/sprites" when it exists and reads; an empty table otherwise (logged).
  static std::shared_ptr<const SpriteShapes> LoadFrom(AssetDatabase& assets);
};

// How the interface shader fills a triangle.
enum class UiFill : int {
  Solid = 0,
  Glyph = 1,
  Disc = 2,
  Ring = 3,
  Chevron = 4,
  DoubleChevron = 5,
  TripleChevron = 6,
  Star = 7
};
UiFill FillOf(SpriteShape shape);

struct UiVertex {
  Vector3 position{0, 0, 0};
  Vector2 uv{0, 0};  // atlas coordinates for glyphs, fractions of the shape otherwise
  Color color = Color::White();
  float fill = 0;  // a UiFill
};

// The shown part of an image as triangles (three points each), in fractions
// of its rectangle (0..1 from the bottom left). Radial fills are exact fans
// around the fill's centre (the rectangle's centre, the origin edge's middle
// or the origin corner).
std::vector<Vector2> FilledTriangles(const ui::Image& image);

// The colour of the inline sprite icon N (a fixed palette, repeating).
Color SpriteIconColor(int index);

// Appends the triangles of one graphic, placed by its RectTransform's world
// matrix, with `alpha` (the graphic's colour alpha times its canvas groups')
// instead of the colour's own. Texts need `font` (nothing is added without one).
void AppendImage(const ui::Image& image, float alpha, const SpriteShapes* shapes, std::vector<UiVertex>& out);
void AppendText(const ui::Text& text, float alpha, const GlyphSource* font, std::vector<UiVertex>& out);

// Appends the two triangles of a sprite renderer's quad, placed by its
// object's world matrix; nothing for an empty sprite name, a zero size or a
// colour without alpha.
void AppendSprite(const SpriteRenderer& sprite, const SpriteShapes* shapes, std::vector<UiVertex>& out);

}  // namespace engine::render
