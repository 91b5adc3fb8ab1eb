/*
 * Turns interface images, texts and sprite renderers into triangle vertices. Each Append function
 * returns early when there is nothing to draw, picks a colour and a fill code, then maps fractions
 * of a rectangle through the object's world matrix. Images go through FilledTriangles, so a
 * partial fill is cut as geometry; glyphs, icons and sprite renderers go through PushQuad.
 * Vertices are added behind what the caller's vector already holds, so the order of calls is the
 * order of the triangles.
 */
#include "platform/render/ui_geometry.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/asset_database.h"

namespace engine::render {

GARRISON_REGISTER_ASSET(SpriteShapes);

// Exact match by linear scan, so the first of two entries with one name wins. The pointer leads
// into `sprites` and is invalid once that vector is changed.
const SpriteShapeEntry* SpriteShapes::Find(const std::string& sprite) const {
  for (const auto& e : sprites)
    if (e.name == sprite) return &e;
  return nullptr;
}

SpriteShape SpriteShapes::ShapeOf(const std::string& sprite) const {
  const SpriteShapeEntry* e = Find(sprite);
  return e ? e->shape : SpriteShape::Rect;
}

UiFill FillOf(SpriteShape shape) {
  switch (shape) {
    case SpriteShape::Rect: return UiFill::Solid;
    case SpriteShape::Disc: return UiFill::Disc;
    case SpriteShape::Ring: return UiFill::Ring;
    case SpriteShape::Chevron: return UiFill::Chevron;
    case SpriteShape::DoubleChevron: return UiFill::DoubleChevron;
    case SpriteShape::TripleChevron: return UiFill::TripleChevron;
    case SpriteShape::Star: return UiFill::Star;
  }
  // Reached only by a value outside the enumerators, since the cases cover them all.
  return UiFill::Solid;
}

std::shared_ptr<const SpriteShapes> SpriteShapes::LoadFrom(AssetDatabase& assets) {
  constexpr const char* kName = "render/sprites";
  if (assets.Exists(kName)) {
    try {
      return assets.Load<SpriteShapes>(kName);
    } catch (const std::exception& e) {
      // The error is logged and control falls through to the empty table below, as it does for an
      // asset that does not exist.
      Log::Error(std::string("sprite shapes: ") + e.what() + "; sprites are drawn as rectangles");
    }
  }
  return std::make_shared<SpriteShapes>();
}

namespace {

void Quad(std::vector<Vector2>& out, const ui::Rect& r) {
  const Vector2 a(r.x, r.y), b(r.xMax(), r.y), c(r.xMax(), r.yMax()), d(r.x, r.yMax());
  out.insert(out.end(), {a, b, c, a, c, d});
}

// The rectangle's outline, t in 0..4: bottom, right, top, left.
Vector2 Perimeter(float t) {
  if (t < 1) return {t, 0};
  if (t < 2) return {1, t - 1};
  // The top runs right to left so that the walk stays continuous: t = 2.25 gives (0.75, 1).
  if (t < 3) return {3 - t, 1};
  return {0, std::min(4 - t, 1.0f)};
}

Vector2 RadialCentre(const ui::Image& image) {
  // Clamped because the origin indexes the four-entry tables below: an origin of 7 is taken as 3.
  const int o = std::clamp(image.fillOrigin(), 0, 3);
  switch (image.fillMethod()) {
    case ui::FillMethod::Radial90: {
      static const Vector2 c[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};  // BottomLeft, TopLeft, TopRight, BottomRight
      return c[o];
    }
    case ui::FillMethod::Radial180: {
      static const Vector2 c[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};  // Bottom, Left, Top, Right
      return c[o];
    }
    default: return {0.5f, 0.5f};
  }
}

}  // namespace

std::vector<Vector2> FilledTriangles(const ui::Image& image) {
  std::vector<Vector2> out;
  const bool filled = image.type() == ui::ImageType::Filled;
  const float amount = image.fillAmount();
  if (!filled || amount >= 1) {
    Quad(out, {0, 0, 1, 1});
    return out;
  }
  if (amount <= 0) return out;
  if (image.fillMethod() == ui::FillMethod::Horizontal || image.fillMethod() == ui::FillMethod::Vertical) {
    // A linear fill shows one sub-rectangle, so a single quad covers it.
    Quad(out, image.FilledFraction());
    return out;
  }
  // Every ray from the centre is wholly in or out of the sweep, so the shown
  // part is a fan over the stretches of the outline that are shown. Their
  // ends are found by halving between samples of different state.
  const Vector2 centre = RadialCentre(image);
  // This makes 128 steps an edge, so the corners (i = 128, 256, 384) are samples themselves and no
  // fan triangle cuts across one. Keep it a multiple of 4.
  constexpr int kSamples = 512;
  auto shown = [&](float t) { return image.IsFilledAt(Perimeter(t)); };
  // `in` must be a shown position and `out` a hidden one, in either order along the outline.
  // Halving keeps that true, and 24 rounds shrink a step of 1/128 below float precision. The
  // result is `in`, so the end found is itself shown.
  auto edge = [&](float in, float out) {
    for (int k = 0; k < 24; ++k) {
      const float mid = (in + out) * 0.5f;
      (shown(mid) ? in : out) = mid;
    }
    return in;
  };
  float prev = 0;
  bool prevShown = shown(0);
  for (int i = 1; i <= kSamples; ++i) {
    const float t = 4.0f * i / kSamples;
    // t = 4 is the corner of t = 0 again, so the walk ends in the state it began with.
    const bool s = shown(t >= 4 ? 0 : t);
    // A step shown at both ends is used whole. With samples at 0.5 and 0.5078 and a sweep ending
    // at 0.503, `to` is pulled back to about 0.503; where a sweep begins, `from` moves forward
    // instead.
    float from = prev, to = t;
    if (prevShown && !s) to = edge(prev, t);
    if (!prevShown && s) from = edge(t, prev);
    if (prevShown || s) {
      const Vector2 a = Perimeter(from), b = Perimeter(to);
      // Equal ends give no triangle. When the centre lies on the outline (Radial90, Radial180),
      // steps along its own edge still add triangles without area.
      if (a != b) out.insert(out.end(), {centre, a, b});
    }
    prev = t;
    prevShown = s;
  }
  return out;
}

Color SpriteIconColor(int index) {
  static const Color palette[] = {{1.0f, 0.8f, 0.2f, 1},  {0.95f, 0.55f, 0.15f, 1}, {0.35f, 0.75f, 0.35f, 1},
                                  {0.3f, 0.6f, 0.95f, 1}, {0.85f, 0.3f, 0.3f, 1},   {0.7f, 0.45f, 0.9f, 1}};
  const int n = static_cast<int>(std::size(palette));
  // The remainder of a negative number is negative in C++, hence the second round: -1 gives -1,
  // then 5, then 5.
  return palette[((index % n) + n) % n];
}

namespace {

Color Tinted(const Color& c, const Color& tint) { return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}; }

// `f` holds the corners as fractions of `r`, and `uv` the matching coordinates handed to the
// shader.
void PushTriangle(std::vector<UiVertex>& out, const Matrix4& m, const ui::Rect& r, const Vector2* f, const Vector2* uv,
                  Color c, UiFill fill) {
  for (int k = 0; k < 3; ++k) {
    const Vector4 local(r.x + f[k].x * r.width, r.y + f[k].y * r.height, 0, 1);
    out.push_back({Vector3(m * local), uv[k], c, static_cast<float>(fill)});
  }
}

void PushQuad(std::vector<UiVertex>& out, const Matrix4& m, const ui::Rect& r, Vector2 uv0, Vector2 uv1, Color c,
              UiFill fill) {
  static const Vector2 f[6] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
  for (int t = 0; t < 2; ++t) {
    Vector2 uv[3];
    for (int k = 0; k < 3; ++k) {
      const Vector2 p = f[t * 3 + k];
      uv[k] = {uv0.x + (uv1.x - uv0.x) * p.x, uv0.y + (uv1.y - uv0.y) * p.y};
    }
    PushTriangle(out, m, r, f + t * 3, uv, c, fill);
  }
}

}  // namespace

void AppendImage(const ui::Image& image, float alpha, const SpriteShapes* shapes, std::vector<UiVertex>& out) {
  const ui::RectTransform* rt = image.rectTransform();
  if (!rt || alpha <= 0) return;
  rt->Refresh();
  const ui::Rect r = rt->rect();
  if (r.width == 0 || r.height == 0) return;
  UiFill fill = UiFill::Solid;
  Color c = image.color();
  // Set before the tint, so the entry's alpha still multiplies it: 0.25 with an entry alpha of 0.5
  // gives 0.125.
  c.a = alpha;
  if (const SpriteShapeEntry* e = shapes && !image.sprite().empty() ? shapes->Find(image.sprite()) : nullptr) {
    fill = FillOf(e->shape);
    c = Tinted(c, e->color);
  }
  const Matrix4 m = rt->transform()->localToWorldMatrix();
  const auto tris = FilledTriangles(image);
  // The same points serve as positions and uv, so a half-filled disc is half of a disc and not a
  // squeezed whole one.
  for (std::size_t i = 0; i + 2 < tris.size(); i += 3) PushTriangle(out, m, r, &tris[i], &tris[i], c, fill);
}

void AppendText(const ui::Text& text, float alpha, const GlyphSource* font, std::vector<UiVertex>& out) {
  const ui::RectTransform* rt = text.rectTransform();
  if (!rt || !font || alpha <= 0 || text.text().empty()) return;
  rt->Refresh();
  const TextLayout layout = LayoutText(text.runs(), text.fontSize(), rt->rect(), text.alignment(), *font);
  Color c = text.color();
  c.a = alpha;
  const Matrix4 m = rt->transform()->localToWorldMatrix();
  for (const TextQuad& q : layout.quads) {
    if (q.sprite) {
      // An icon keeps its palette colour and takes only the alpha from the text.
      Color icon = SpriteIconColor(q.spriteIndex);
      icon.a = alpha;
      PushQuad(out, m, q.rect, {0, 0}, {1, 1}, icon, UiFill::Disc);
    } else {
      PushQuad(out, m, q.rect, q.uv0, q.uv1, c, UiFill::Glyph);
    }
  }
}

void AppendSprite(const SpriteRenderer& sprite, const SpriteShapes* shapes, std::vector<UiVertex>& out) {
  if (sprite.sprite().empty()) return;
  const Vector2 size = sprite.size();
  // A negative size passes and mirrors the quad: a width of -2 runs from x = 1 to x = -1.
  if (size.x == 0 || size.y == 0) return;
  UiFill fill = UiFill::Solid;
  Color c = sprite.color();
  if (const SpriteShapeEntry* e = shapes ? shapes->Find(sprite.sprite()) : nullptr) {
    fill = FillOf(e->shape);
    c = Tinted(c, e->color);
  }
  // Tested after the tint, because the renderer's colour or the table's entry can bring the alpha
  // to zero.
  if (c.a <= 0) return;
  const Matrix4 m = sprite.transform()->localToWorldMatrix();
  PushQuad(out, m, {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y}, {0, 0}, {1, 1}, c, fill);
}

}  // namespace engine::render
