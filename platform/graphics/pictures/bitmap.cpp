// SPDX-License-Identifier: MIT
#include "platform/graphics/pictures/bitmap.h"

#include <QList>
#include <QPainter>
#include <QRect>
#include <algorithm>
#include <cstring>
#include <new>

bool TBitmap::SetSize(int width, int height) noexcept {
  try {
    image_ = QImage();
    if (width <= 0 || height <= 0) return true;
    const bool indexed = pixelFormat_ == TPixelFormat::pf8bit;
    QImage image(width, height, indexed ? QImage::Format_Indexed8 : QImage::Format_RGB32);
    // Qt answers a failed allocation with a null image, not an exception.
    if (image.isNull()) return false;
    if (indexed) image.setColorTable({qRgb(0, 0, 0)});
    image_ = std::move(image);
    return true;
  } catch (const std::bad_alloc&) {
    image_ = QImage();
    return false;
  }
}

void TBitmap::BlackenRowsFrom(int y) noexcept {
  const bool indexed = image_.format() == QImage::Format_Indexed8;
  for (int row = std::max(y, 0); row < image_.height(); ++row) {
    // A palette bitmap's rows take index 0: black until the palette arrives.
    if (indexed) {
      std::memset(image_.scanLine(row), 0, static_cast<std::size_t>(image_.width()));
    } else {
      std::fill_n(reinterpret_cast<QRgb*>(image_.scanLine(row)), image_.width(), qRgb(0, 0, 0));
    }
  }
}

bool TBitmap::SetPalette(std::span<const QRgb> colours) noexcept {
  try {
    image_.setColorTable(QList<QRgb>(colours.begin(), colours.end()));
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

void TBitmap::Draw(QPainter& painter, const QRect& rect, StretchMode mode) const {
  if (image_.isNull() || rect.isEmpty()) return;
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform, mode == StretchMode::Halftone);
  painter.drawImage(rect, image_);
  painter.restore();
}
