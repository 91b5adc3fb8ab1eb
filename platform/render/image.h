#pragma once
// Pictures in memory (8-bit RGBA, rows from the top), PNG files, and the
// comparison the screenshot tests use.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine::render {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4
  bool empty() const { return width <= 0 || height <= 0; }
};

// Writes a PNG; false (with `error`) when the file cannot be written.
bool WritePng(const std::string& path, const Image& image, std::string* error = nullptr);
// Reads a PNG (any channel layout, made RGBA); empty with `error` on failure.
std::optional<Image> ReadPng(const std::string& path, std::string* error = nullptr);

// The mean absolute difference of the colour channels (alpha ignored), in
// 0..255; images of different sizes differ by 255.
double MeanAbsoluteDifference(const Image& a, const Image& b);

}  // namespace engine::render
