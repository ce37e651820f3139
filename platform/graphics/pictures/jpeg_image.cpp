// SPDX-License-Identifier: MIT
#include "platform/graphics/pictures/jpeg_image.h"

#include "platform/graphics/pictures/graphic_registry.h"
#include "platform/graphics/pictures/picture_data_reader.h"

namespace {

// Fixed at registration: the screen's depth at start-up decides for the
// program's life, whatever the display does later.
bool quantizeOutput = false;
int decodeCount = 0;

}  // namespace

TJPEGImage::TJPEGImage() : quantize_(quantizeOutput) {}

int TJPEGImage::Width() const { return bitmap_ ? bitmap_->Width() : header_.width; }

int TJPEGImage::Height() const { return bitmap_ ? bitmap_->Height() : header_.height; }

void TJPEGImage::ReadData(PictureDataReader& reader) {
  stream_ = reader.ReadBlock(reader.ReadInt32());
  if (!stream_.empty()) header_ = ReadJpegHeader(stream_);
}

void TJPEGImage::Draw(QPainter& painter, const QRect& rect, int displayBitsPerPixel) {
  if (!bitmap_) {
    // Attached before decoding starts, so that a failure is not tried again
    // at every paint.
    bitmap_ = std::make_unique<TBitmap>();
    ++decodeCount;
    DecodeJpeg(stream_, quantize_, *bitmap_);
  }
  bitmap_->Draw(painter, rect, StretchModeFor(displayBitsPerPixel, *bitmap_));
}

TBitmap::StretchMode StretchModeFor(int screenBitsPerPixel, const TBitmap& bitmap) {
  // Blending only pays where the display would otherwise lose colours the
  // bitmap has: an 8-bit bitmap on a 4-bit display, say.
  return screenBitsPerPixel <= 8 && screenBitsPerPixel < bitmap.BitsPerPixel()
             ? TBitmap::StretchMode::Halftone
             : TBitmap::StretchMode::ColorOnColor;
}

int TJPEGImage::DecodeCount() { return decodeCount; }

void RegisterJPEGImage(int displayBitsPerPixel) {
  quantizeOutput = displayBitsPerPixel <= 8;
  const GraphicFactory factory = []() -> std::unique_ptr<TGraphic> {
    return std::make_unique<TJPEGImage>();
  };
  RegisterFileFormat("jpeg", "JPEG Image File", "TJPEGImage", factory);
  RegisterFileFormat("jpg", "JPEG Image File", "TJPEGImage", factory);
}

void UnregisterJPEGImage() { UnregisterGraphicClass("TJPEGImage"); }
