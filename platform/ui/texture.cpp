#include "platform/ui/texture.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/engine/log.h"

namespace engine::ui {

Texture2D::Texture2D(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Color::Clear()) {}

bool Texture2D::Warned() const {
  if (readable_) return false;
  if (!warned_) {
    warned_ = true;
    Log::Warning("Texture is not readable: its pixels read as clear");
  }
  return true;
}

Color Texture2D::Raw(int x, int y) const {
  if (width_ == 0 || height_ == 0) return Color::Clear();
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

Color Texture2D::GetPixel(int x, int y) const { return Warned() ? Color::Clear() : Raw(x, y); }

void Texture2D::SetPixel(int x, int y, const Color& color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] = color;
}

namespace {

Color Bilinear(float u, float v, int width, int height, const std::function<Color(int, int)>& at) {
  const float fx = u * static_cast<float>(width) - 0.5f;
  const float fy = v * static_cast<float>(height) - 0.5f;
  const float x0 = std::floor(fx);
  const float y0 = std::floor(fy);
  const int ix = static_cast<int>(x0);
  const int iy = static_cast<int>(y0);
  const Color bottom = Lerp(at(ix, iy), at(ix + 1, iy), fx - x0);
  const Color top = Lerp(at(ix, iy + 1), at(ix + 1, iy + 1), fx - x0);
  return Lerp(bottom, top, fy - y0);
}

}  // namespace

Color Texture2D::GetPixelBilinear(float u, float v) const {
  if (width_ == 0 || height_ == 0 || Warned()) return Color::Clear();
  return Bilinear(u, v, width_, height_, [this](int x, int y) { return Raw(x, y); });
}

std::shared_ptr<Texture2D> Blit(const Texture2D& source, int width, int height) {
  auto out = std::make_shared<Texture2D>(width, height);
  if (source.width() == 0 || source.height() == 0) return out;
  for (int y = 0; y < out->height(); ++y)
    for (int x = 0; x < out->width(); ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(out->width());
      const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(out->height());
      out->SetPixel(x, y, Bilinear(u, v, source.width(), source.height(),
                                   [&source](int px, int py) { return source.Raw(px, py); }));
    }
  return out;
}

std::shared_ptr<Texture2D> CopyArea(const Texture2D& source, const Rect& area) {
  const int x0 = std::clamp(static_cast<int>(std::floor(area.x)), 0, source.width());
  const int y0 = std::clamp(static_cast<int>(std::floor(area.y)), 0, source.height());
  const int x1 = std::clamp(static_cast<int>(std::floor(area.x + area.width)), x0, source.width());
  const int y1 = std::clamp(static_cast<int>(std::floor(area.y + area.height)), y0, source.height());
  auto out = std::make_shared<Texture2D>(x1 - x0, y1 - y0);
  const auto readable = Blit(source, source.width(), source.height());
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) out->SetPixel(x - x0, y - y0, readable->GetPixel(x, y));
  return out;
}

}  // namespace engine::ui
