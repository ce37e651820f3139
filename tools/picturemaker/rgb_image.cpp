// SPDX-License-Identifier: MIT
#include "tools/picturemaker/rgb_image.h"

#include <algorithm>
#include <cstddef>

namespace picturemaker {

namespace {

// Truncating division: mixChannel(0, 255, 128) gives 127.
int mixChannel(int a, int b, int weight) { return a + (b - a) * weight / 256; }

int clampChannel(int v) { return std::clamp(v, 0, 255); }

}  // namespace

Rgb mix(Rgb a, Rgb b, int weight) {
  return {mixChannel(a.r, b.r, weight), mixChannel(a.g, b.g, weight), mixChannel(a.b, b.b, weight)};
}

// add and scale do not clamp, so channels may leave 0..255 while painters combine colours; set
// clamps them on the way in.
Rgb add(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }

Rgb scale(Rgb c, int factor) {
  return {c.r * factor / 256, c.g * factor / 256, c.b * factor / 256};
}

Rgb clamp(Rgb c) { return {clampChannel(c.r), clampChannel(c.g), clampChannel(c.b)}; }

// Starts all black, three zero bytes per pixel.
RgbImage::RgbImage(int width, int height)
    : width_(width), height_(height), bytes_(static_cast<std::size_t>(width * height) * 3, 0) {}

Rgb RgbImage::at(int x, int y) const {
  if (!inside(x, y)) {
    // Reads outside the image give black.
    return {};
  }
  const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 3;
  return {bytes_[i], bytes_[i + 1], bytes_[i + 2]};
}

void RgbImage::set(int x, int y, Rgb c) {
  if (!inside(x, y)) {
    return;
  }
  // Clamp before narrowing so an overflowing channel saturates at 255 instead of wrapping.
  const Rgb v = clamp(c);
  const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 3;
  bytes_[i] = static_cast<std::uint8_t>(v.r);
  bytes_[i + 1] = static_cast<std::uint8_t>(v.g);
  bytes_[i + 2] = static_cast<std::uint8_t>(v.b);
}

// The pixel's current colour is mixed towards the clamped colour, with the weight kept in 0..256.
void RgbImage::blend(int x, int y, Rgb c, int weight) {
  if (inside(x, y)) {
    set(x, y, mix(at(x, y), clamp(c), std::clamp(weight, 0, 256)));
  }
}

}  // namespace picturemaker
