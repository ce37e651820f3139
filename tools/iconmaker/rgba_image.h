// SPDX-License-Identifier: MIT
// A square picture in full colour: 8-bit red, green, blue and alpha per pixel,
// rows top to bottom, alpha not premultiplied (as PNG stores it).
#pragma once

#include <cstdint>
#include <vector>

namespace iconmaker {

struct RgbaImage {
  int size = 0;
  std::vector<std::uint8_t> rgba;  // size * size * 4 bytes

  explicit RgbaImage(int side) : size(side), rgba(static_cast<std::size_t>(side) * side * 4, 0) {}

  [[nodiscard]] std::uint8_t* Pixel(int x, int y) {
    return rgba.data() + (static_cast<std::size_t>(y) * size + x) * 4;
  }
  [[nodiscard]] const std::uint8_t* Pixel(int x, int y) const {
    return rgba.data() + (static_cast<std::size_t>(y) * size + x) * 4;
  }
};

}  // namespace iconmaker
