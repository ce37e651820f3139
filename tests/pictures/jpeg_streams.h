// SPDX-License-Identifier: MIT
// Small JPEG streams for the picture tests, made with libjpeg's own
// compressor, and a plain reference decode with the settings the pictures
// are meant to be decoded with, to hold the picture machinery's bitmaps
// against.
#pragma once

#include <QImage>
#include <cstdint>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

struct JpegOptions {
  bool progressive = false;
  bool grayscale = false;
  int quality = 95;
};

// Blocks of 4 x 4 pixels in colours far apart, so that a blended or shifted
// pixel shows.
QImage BlockPattern(int width, int height);

Bytes EncodeJpeg(const QImage& image, JpegOptions options = {});

// Quantisation and Huffman tables, no image: a valid stream the header
// reader must refuse.
Bytes TablesOnlyJpeg();

// The stored picture value's payload for a JPEG stream.
Bytes JpegPayload(const Bytes& stream);

// Full size, floating-point transform, block smoothing; quantised to at most
// 236 colours when asked or when the stream is grayscale. Gives
// Format_RGB32, or Format_Indexed8 with the library's colour map.
QImage ReferenceDecode(const Bytes& stream, bool quantize);
