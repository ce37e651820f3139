// SPDX-License-Identifier: MIT
#include "tools/iconmaker/canvas.h"

namespace iconmaker {

std::optional<Colour> Canvas::at(int x, int y) const {
  if (!inside(x, y)) {
    return std::nullopt;
  }
  return pixels_[y][x];
}

void Canvas::plot(int x, int y, Colour colour) {
  if (inside(x, y)) {
    pixels_[y][x] = colour;
  }
}

void Canvas::clear(int x, int y) {
  if (inside(x, y)) {
    pixels_[y][x].reset();
  }
}

void Canvas::fillRect(int left, int top, int width, int height, Colour colour) {
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) {
      plot(x, y, colour);
    }
  }
}

void Canvas::stamp(int left, int top, std::span<const std::string_view> rows, Colour colour) {
  int y = top;
  for (std::string_view row : rows) {
    int x = left;
    for (char cell : row) {
      if (cell == '#') {
        plot(x, y, colour);
      }
      ++x;
    }
    ++y;
  }
}

}  // namespace iconmaker
