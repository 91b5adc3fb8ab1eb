/*
 * Writes and reads RGBA pictures through stb and compares two of them. Failures come back as false
 * or an empty optional, with a message if the caller passed an error string.
 */
#include "platform/render/image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdlib>

namespace engine::render {

bool WritePng(const std::string& path, const Image& image, std::string* error) {
  // stb gets a bare pointer, so the buffer must hold exactly what the size promises: 2 x 2 pixels
  // need 16 bytes.
  if (image.empty() || image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
    if (error) *error = path + ": nothing to write";
    return false;
  }
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
    if (error) *error = path + ": cannot write the file";
    return false;
  }
  return true;
}

std::optional<Image> ReadPng(const std::string& path, std::string* error) {
  int w = 0, h = 0, channels = 0;
  // The last argument forces four channels; `channels` only receives the file's own count.
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) {
    if (error) *error = path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "cannot read");
    return std::nullopt;
  }
  Image img{w, h, std::vector<std::uint8_t>(data, data + static_cast<std::size_t>(w) * h * 4)};
  stbi_image_free(data);
  return img;
}

double MeanAbsoluteDifference(const Image& a, const Image& b) {
  if (a.width != b.width || a.height != b.height || a.rgba.size() != b.rgba.size()) return 255;
  if (a.rgba.empty()) return 0;
  std::uint64_t sum = 0;
  for (std::size_t i = 0; i < a.rgba.size(); i += 4)
    for (int c = 0; c < 3; ++c) sum += static_cast<std::uint64_t>(std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])));
  // Three channels count per pixel: a single pixel off by 30 in red alone gives 30 / 3 = 10.
  return static_cast<double>(sum) / (static_cast<double>(a.rgba.size() / 4) * 3);
}

}  // namespace engine::render
