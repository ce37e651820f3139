// SPDX-License-Identifier: MIT
// TBitmap: decoded pixels in memory, 24 bits per pixel, or 8 bits per pixel
// with a palette. The pixels live in a QImage of a layout Qt's raster engine
// samples as it stands: Format_RGB32 for 24 bits (one padding byte per pixel,
// so a paint never repacks three-byte pixels) and Format_Indexed8 with the
// palette as its colour table for 8 bits. An unfiltered paint makes only the
// part of the target the painter can change, a band of rows at a time, and
// keeps nothing.
#pragma once

#include <QImage>
#include <cstdint>
#include <span>

class QPainter;
class QRect;

enum class TPixelFormat { pf8bit, pf24bit };

class TBitmap {
 public:
  TPixelFormat PixelFormat() const { return pixelFormat_; }
  // Takes effect at the next SetSize.
  void SetPixelFormat(TPixelFormat format) { pixelFormat_ = format; }

  // Makes a bitmap of that size whose pixels its filler is about to set;
  // false when the memory cannot be had (the bitmap is then empty). Safe to
  // call between the decoder's jumps.
  bool SetSize(int width, int height) noexcept;
  // Rows from `y` down that the filler never reached: black, not whatever
  // the memory held.
  void BlackenRowsFrom(int y) noexcept;
  // The palette of an 8-bit bitmap; false when the memory cannot be had.
  bool SetPalette(std::span<const QRgb> colours) noexcept;

  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }
  bool Empty() const { return image_.isNull(); }
  int PaletteSize() const { return static_cast<int>(image_.colorCount()); }

  // Row `y`, top row first: Width() indices or Width() QRgb values.
  std::uint8_t* ScanLine(int y) { return image_.scanLine(y); }
  const QImage& Image() const { return image_; }

  int BitsPerPixel() const { return pixelFormat_ == TPixelFormat::pf8bit ? 8 : 24; }

  // How a stretched copy picks its colours.
  enum class StretchMode {
    // Each target pixel takes one source pixel's colour: rows and columns
    // are repeated or dropped, never blended. It is the source pixel under
    // the target pixel's centre, the same whichever part of the target is
    // painted.
    ColorOnColor,
    // Neighbouring source pixels are blended, which keeps a picture
    // recognisable on a display with fewer colours than the bitmap.
    Halftone,
  };

  // The whole bitmap into `rect`.
  void Draw(QPainter& painter, const QRect& rect,
            StretchMode mode = StretchMode::ColorOnColor) const;

 private:
  TPixelFormat pixelFormat_ = TPixelFormat::pf24bit;
  QImage image_;
};
