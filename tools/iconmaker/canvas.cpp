// SPDX-License-Identifier: MIT
#include "tools/iconmaker/canvas.h"

namespace iconmaker {

std::optional<Colour> Canvas::At(int x, int y) const {
  if (!Inside(x, y)) {
    return std::nullopt;
  }
  // pixels_ is stored row by row, so y indexes first.
  return pixels_[y][x];
}

void Canvas::Plot(int x, int y, Colour colour) {
  if (Inside(x, y)) {
    pixels_[y][x] = colour;
  }
}

void Canvas::Clear(int x, int y) {
  if (Inside(x, y)) {
    pixels_[y][x].reset();
  }
}

// Every pixel goes through Plot, so a rectangle partly or wholly off the surface is clipped, and a
// width or height of zero or less paints nothing.
void Canvas::FillRect(int left, int top, int width, int height, Colour colour) {
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) {
      Plot(x, y, colour);
    }
  }
}

// Each row restarts at `left`, and x advances past every character, so '.' cells skip pixels
// without changing them.
void Canvas::Stamp(int left, int top, std::span<const std::string_view> rows, Colour colour) {
  int y = top;
  for (std::string_view row : rows) {
    int x = left;
    for (char cell : row) {
      if (cell == '#') {
        Plot(x, y, colour);
      }
      ++x;
    }
    ++y;
  }
}

}  // namespace iconmaker
