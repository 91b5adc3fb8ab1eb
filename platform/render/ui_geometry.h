#pragma once
// Interface elements as triangles: images (their fill) and texts (glyphs and
// inline sprite icons), for the screen-space and world-space canvases.
//
// Sprites are not image files here: an image's sprite name may be given a
// shape in the asset "render/sprites" (a SpriteShapes: {"name": "...",
// "shape": "Disc" | "Ring" | "Rect"}); other sprites and images without one
// are plain rectangles in the image's colour.
#include <string>
#include <vector>

#include "platform/engine/reflect.h"
#include "platform/render/font.h"
#include "platform/ui/graphic.h"

namespace engine {
class AssetDatabase;
}

namespace engine::render {

enum class SpriteShape { Rect, Disc, Ring };

}  // namespace engine::render

GARRISON_ENUM_NAMES(engine::render::SpriteShape, {"Rect", engine::render::SpriteShape::Rect},
                    {"Disc", engine::render::SpriteShape::Disc}, {"Ring", engine::render::SpriteShape::Ring});

namespace engine::render {

struct SpriteShapeEntry {
  std::string name;
  SpriteShape shape = SpriteShape::Rect;
  static void Reflect(TypeBuilder<SpriteShapeEntry>& t) {
    t.Field("name", &SpriteShapeEntry::name).Field("shape", &SpriteShapeEntry::shape);
  }
};

class SpriteShapes final : public Asset {
 public:
  static void Reflect(TypeBuilder<SpriteShapes>& t) { t.Field("sprites", &SpriteShapes::sprites); }
  GARRISON_TYPE_NAME(SpriteShapes)
  std::vector<SpriteShapeEntry> sprites;
  SpriteShape ShapeOf(const std::string& sprite) const;
  // "render/sprites" when it exists and reads; an empty table otherwise (logged).
  static std::shared_ptr<const SpriteShapes> LoadFrom(AssetDatabase& assets);
};

// How the interface shader fills a triangle.
enum class UiFill : int { Solid = 0, Glyph = 1, Disc = 2, Ring = 3 };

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

}  // namespace engine::render
