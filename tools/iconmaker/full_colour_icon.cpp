// SPDX-License-Identifier: MIT
#include "tools/iconmaker/full_colour_icon.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace iconmaker {
namespace {

constexpr int kLargestSize = 256;
// Twice the largest size, so that even the largest one is averaged down and
// gets smooth edges.
constexpr int kMasterSize = 2 * kLargestSize;
// A cell of the index grid: a palette index, or kClear for a transparent pixel.
constexpr int kClear = -1;

struct IndexGrid {
  int size;
  std::vector<int> cells;

  explicit IndexGrid(int side) : size(side), cells(static_cast<std::size_t>(side) * side, kClear) {}
  int& At(int x, int y) { return cells[static_cast<std::size_t>(y) * size + x]; }
  // Outside the grid a cell reads as its nearest neighbour inside.
  int clamped(int x, int y) const {
    x = x < 0 ? 0 : (x >= size ? size - 1 : x);
    y = y < 0 ? 0 : (y >= size ? size - 1 : y);
    return cells[static_cast<std::size_t>(y) * size + x];
  }
};

IndexGrid ToGrid(const Canvas& canvas) {
  IndexGrid grid(kIconSize);
  for (int y = 0; y < kIconSize; ++y) {
    for (int x = 0; x < kIconSize; ++x) {
      if (const auto colour = canvas.At(x, y)) {
        grid.At(x, y) = static_cast<int>(*colour);
      }
    }
  }
  return grid;
}

// Scale2x: each cell becomes four; a quarter takes the colour of the two
// neighbours it touches when they agree and the picture does not continue
// past them, which turns staircases into diagonals and keeps edges sharp.
IndexGrid scale2x(const IndexGrid& in) {
  IndexGrid out(in.size * 2);
  for (int y = 0; y < in.size; ++y) {
    for (int x = 0; x < in.size; ++x) {
      const int p = in.clamped(x, y);
      const int up = in.clamped(x, y - 1);
      const int right = in.clamped(x + 1, y);
      const int left = in.clamped(x - 1, y);
      const int down = in.clamped(x, y + 1);
      out.At(2 * x, 2 * y) = (left == up && left != down && up != right) ? up : p;
      out.At(2 * x + 1, 2 * y) = (up == right && up != left && right != down) ? right : p;
      out.At(2 * x, 2 * y + 1) = (down == left && down != right && left != up) ? left : p;
      out.At(2 * x + 1, 2 * y + 1) = (right == down && right != up && down != left) ? down : p;
    }
  }
  return out;
}

RgbaImage GridToRgba(const IndexGrid& grid) {
  RgbaImage image(grid.size);
  for (int y = 0; y < grid.size; ++y) {
    for (int x = 0; x < grid.size; ++x) {
      const int index = grid.clamped(x, y);
      if (index == kClear) {
        continue;
      }
      const Rgb& c = kPalette[static_cast<std::size_t>(index)];
      std::uint8_t* px = image.Pixel(x, y);
      px[0] = c.red;
      px[1] = c.green;
      px[2] = c.blue;
      px[3] = 255;
    }
  }
  return image;
}

// Area averaging: target pixel i covers master pixels [i*M/N, (i+1)*M/N).
// Measured in units of 1/N master pixel, every overlap is a whole number, so
// the weights are exact. Colours are weighted by alpha, so that a transparent
// neighbour darkens nothing.
RgbaImage AverageDown(const RgbaImage& master, int size) {
  const std::int64_t m = master.size;
  const std::int64_t n = size;
  RgbaImage out(size);
  for (int ty = 0; ty < size; ++ty) {
    const std::int64_t top = ty * m;
    const std::int64_t bottom = (ty + 1) * m;
    for (int tx = 0; tx < size; ++tx) {
      const std::int64_t left = tx * m;
      const std::int64_t right = (tx + 1) * m;
      std::uint64_t sum[4] = {0, 0, 0, 0};
      for (std::int64_t sy = top / n; sy * n < bottom; ++sy) {
        const std::int64_t h = std::min(bottom, (sy + 1) * n) - std::max(top, sy * n);
        for (std::int64_t sx = left / n; sx * n < right; ++sx) {
          const std::int64_t w = std::min(right, (sx + 1) * n) - std::max(left, sx * n);
          const std::uint8_t* px = master.Pixel(static_cast<int>(sx), static_cast<int>(sy));
          const auto weight = static_cast<std::uint64_t>(w * h);
          const std::uint64_t alphaWeight = weight * px[3];
          sum[0] += alphaWeight * px[0];
          sum[1] += alphaWeight * px[1];
          sum[2] += alphaWeight * px[2];
          sum[3] += alphaWeight;
        }
      }
      std::uint8_t* px = out.Pixel(tx, ty);
      const auto area = static_cast<std::uint64_t>(m * m);
      if (sum[3] == 0) {
        continue;  // wholly transparent
      }
      for (int c = 0; c < 3; ++c) {
        px[c] = static_cast<std::uint8_t>((sum[c] + sum[3] / 2) / sum[3]);
      }
      px[3] = static_cast<std::uint8_t>((sum[3] + area / 2) / area);
    }
  }
  return out;
}

}  // namespace

RgbaImage ToRgba(const Canvas& canvas) { return GridToRgba(ToGrid(canvas)); }

RgbaImage DrawIconAt(const Canvas& canvas, int size) {
  if (size < 1 || size > kLargestSize) {
    throw std::invalid_argument("icon size out of range");
  }
  if (size == kIconSize) {
    return ToRgba(canvas);
  }
  IndexGrid grid = ToGrid(canvas);
  while (grid.size < kMasterSize) {
    grid = scale2x(grid);
  }
  return AverageDown(GridToRgba(grid), size);
}

}  // namespace iconmaker
