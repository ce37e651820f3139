// SPDX-License-Identifier: MIT
// A true-colour drawing surface for the window's pictures, and the integer
// colour arithmetic the painters share. Everything is integer so that the
// pictures come out byte for byte the same on every machine.
#pragma once

#include <cstdint>
#include <vector>

namespace picturemaker {

struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
};

// Weights are in 256ths: 0 keeps `a`, 256 gives `b`.
[[nodiscard]] Rgb mix(Rgb a, Rgb b, int weight);
[[nodiscard]] Rgb add(Rgb a, Rgb b);
// Scales every channel by factor / 256.
[[nodiscard]] Rgb scale(Rgb c, int factor);
[[nodiscard]] Rgb clamp(Rgb c);

class RgbImage {
 public:
  RgbImage(int width, int height);

  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int height() const { return height_; }
  [[nodiscard]] Rgb at(int x, int y) const;
  // Out-of-range pixels are ignored, so shapes may overhang the edges.
  void set(int x, int y, Rgb c);
  // Blends `c` over the pixel with a coverage of weight / 256.
  void blend(int x, int y, Rgb c, int weight);
  // Rows top to bottom, three bytes per pixel in R, G, B order.
  [[nodiscard]] const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 private:
  [[nodiscard]] bool inside(int x, int y) const {
    return x >= 0 && y >= 0 && x < width_ && y < height_;
  }

  int width_;
  int height_;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace picturemaker
