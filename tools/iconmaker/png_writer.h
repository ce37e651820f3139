// SPDX-License-Identifier: MIT
// Encodes an RgbaImage as a PNG file: 8-bit RGBA, no interlacing, every row
// unfiltered, the pixel data compressed by zlib at its best level. The bytes
// depend only on the picture (and on zlib's deflate, which has given the same
// output for years), so a committed file can be checked against a new run.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/iconmaker/rgba_image.h"

namespace iconmaker {

[[nodiscard]] std::vector<std::uint8_t> EncodePng(const RgbaImage& image);

}  // namespace iconmaker
