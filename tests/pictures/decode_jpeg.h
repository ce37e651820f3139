// SPDX-License-Identifier: MIT
// Decodes a committed picture with libjpeg the way the window does (floating
// point inverse DCT, block smoothing, 24-bit RGB), for tests of what it shows.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace picturetest {

struct DecodedPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // rows top to bottom, R, G, B per pixel
};

// An empty picture (width 0) if libjpeg rejects the stream.
[[nodiscard]] DecodedPicture decodeJpeg(std::span<const std::uint8_t> stream);

}  // namespace picturetest
