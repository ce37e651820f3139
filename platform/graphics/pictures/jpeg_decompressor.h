// SPDX-License-Identifier: MIT
// Every call into libjpeg. Each operation owns one decompressor from
// creation to destruction; the library's error exit jumps back into the
// operation, which destroys the decompressor and only then, outside the
// library's C frames, raises EJPEG "JPEG error #<code>". Warnings and trace
// messages are dropped: a picture shows whatever the library delivered.
#pragma once

#include <cstdint>
#include <span>

class TBitmap;

struct JpegHeaderFacts {
  int width = 0;
  int height = 0;
  bool grayscale = false;
};

// The header of a whole stream (tables alone are refused); no pixels.
JpegHeaderFacts ReadJpegHeader(std::span<const std::uint8_t> stream);

// Decodes at full size into `bitmap`: 8 bits per pixel with a palette of at
// most 236 colours when `quantize` is set or the stream is grayscale, else
// 24 bits. On an error the bitmap keeps the rows decoded so far.
void DecodeJpeg(std::span<const std::uint8_t> stream, bool quantize, TBitmap& bitmap);
