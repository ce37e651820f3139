// SPDX-License-Identifier: MIT
// TJPEGImage: a JPEG picture. It keeps its own copy of the stream and the
// header's facts from the moment it is read, and decodes the pixels only
// when it is first drawn. The bitmap stays attached from then on, also when
// decoding failed part way, so a picture is decoded at most once.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/graphics/pictures/bitmap.h"
#include "platform/graphics/pictures/graphic.h"
#include "platform/graphics/pictures/jpeg_decompressor.h"

class TJPEGImage final : public TGraphic {
 public:
  // Takes the output depth fixed when the kind was registered.
  TJPEGImage();

  const char* ClassName() const override { return "TJPEGImage"; }

  // The header's size until the picture is decoded, then the bitmap's.
  int Width() const override;
  int Height() const override;
  bool Grayscale() const { return header_.grayscale; }

  // The stream's length, the stream itself, and its header (not for an
  // empty stream, which keeps the picture at 0 x 0).
  void ReadData(PictureDataReader& reader) override;

  // Decodes on the first call; an error leaves this draw with EJPEG.
  void Draw(QPainter& painter, const QRect& rect, int displayBitsPerPixel) override;
  // Once decoded into a bitmap of its full size: JPEG has no transparency,
  // and rows a failed decoding never reached are black. Not before the first
  // draw, which may yet fail.
  bool Opaque() const override { return bitmap_ && !bitmap_->Empty(); }

  std::span<const std::uint8_t> Stream() const { return stream_; }
  // nullptr until the first draw.
  const TBitmap* Bitmap() const { return bitmap_.get(); }

  // How many pictures have been decoded in this process (for tests).
  static int DecodeCount();

 private:
  std::vector<std::uint8_t> stream_;
  JpegHeaderFacts header_;
  bool quantize_;
  std::unique_ptr<TBitmap> bitmap_;
};

// How a decoded picture is stretched onto a display of that depth (the
// display's present depth, not the one fixed at registration).
TBitmap::StretchMode StretchModeFor(int screenBitsPerPixel, const TBitmap& bitmap);

// Makes the class "TJPEGImage" readable from stored picture values, under
// the extensions "jpeg" and "jpg" ("JPEG Image File"), and fixes the output
// depth of the pictures read from then on from the display's depth at
// start-up: 8 bits on a display of 8 bits per pixel or fewer, else 24.
void RegisterJPEGImage(int displayBitsPerPixel);
void UnregisterJPEGImage();
