#pragma once
// Pictures held in memory: a texture's pixels and a sprite (an area of a
// texture). Pixel (0, 0) is the bottom-left one, as sprite areas count.
//
// A texture made from a file or by the renderer may be unreadable (its pixels
// live on the graphics side only): reading one warns and gives clear pixels.
// Copies made here are always readable.
#include <memory>
#include <vector>

#include "platform/engine/math.h"
#include "platform/ui/screen.h"

namespace engine::ui {

class Texture2D {
 public:
  // A readable texture of that size, every pixel clear; sizes below 0 count as 0.
  Texture2D(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  bool isReadable() const { return readable_; }
  void SetReadable(bool readable) { readable_ = readable; }

  // Outside the texture: the nearest edge pixel (clamped), as a sampler does.
  Color GetPixel(int x, int y) const;
  // Outside the texture: nothing.
  void SetPixel(int x, int y, const Color& color);
  // Bilinear sample at texture coordinates (0..1 across, clamped at the
  // edges; pixel centres at (i + 0.5) / size).
  Color GetPixelBilinear(float u, float v) const;

 private:
  friend std::shared_ptr<Texture2D> Blit(const Texture2D& source, int width, int height);
  bool Warned() const;
  Color Raw(int x, int y) const;  // clamped, readable or not

  int width_;
  int height_;
  bool readable_ = true;
  mutable bool warned_ = false;
  std::vector<Color> pixels_;  // rows from the bottom
};

// An area of a texture, in its pixels.
struct Sprite {
  std::shared_ptr<const Texture2D> texture;
  Rect rect;
};

// What the graphics side does through a temporary render target: `source`
// (readable or not) drawn stretched over a new readable texture of
// width x height, sampled bilinearly (at the same size, an exact copy).
std::shared_ptr<Texture2D> Blit(const Texture2D& source, int width, int height);
// The whole pixels of `area` (clipped to the texture) as a new readable
// texture, as reading pixels back from a render target gives them.
std::shared_ptr<Texture2D> CopyArea(const Texture2D& source, const Rect& area);

}  // namespace engine::ui
