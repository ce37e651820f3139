// SPDX-License-Identifier: MIT
#include "platform/graphics/pictures/bitmap.h"

#include <QList>
#include <QPaintEngine>
#include <QPainter>
#include <QRect>
#include <QRegion>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <vector>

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

namespace {

// The source column (or row) that target column `i` of `targetLength` takes
// from `sourceLength`: the one under the target pixel's centre,
// floor((i + 1/2) * sourceLength / targetLength), in exact integers. It
// depends on the pixel's place in the target alone, so a repaint of any part
// of the window picks what a repaint of the whole would.
int SourceIndex(int i, int sourceLength, int targetLength) {
  return static_cast<int>((2 * std::int64_t{i} + 1) * sourceLength /
                          (2 * std::int64_t{targetLength}));
}

// Target pixels made and handed to the painter at a time: enough that the
// painter's fixed cost per call vanishes, few enough that the scratch stays
// in the processor's cache between being filled and being copied out.
constexpr int kBandPixels = 64 * 1024;

// The device pixels of `target` that the painter can still change: the
// device, its system clip (the update region of a widget's paint) and the
// painter's own clip bound them. Each bound may be loose; it only saves work.
QRect VisibleDevicePixels(QPainter& painter, const QRect& target) {
  QRect visible = target;
  QPaintEngine* engine = painter.paintEngine();
  if (const QPaintDevice* device = engine->paintDevice()) {
    visible &= QRect(0, 0, device->width(), device->height());
  }
  if (const QRegion system = engine->systemClip(); !system.isEmpty()) {
    visible &= system.boundingRect();
  }
  if (painter.hasClipping()) {
    visible &= painter.deviceTransform().mapRect(painter.clipBoundingRect()).toAlignedRect();
  }
  return visible;
}

// The device pixels `rect` covers, if the painter only shifts and enlarges
// or shrinks, and the rectangle's edges fall on the edges of device pixels:
// a shift by whole pixels, or a window pixel of two device pixels each way
// (a Wayland output's buffer scale).
std::optional<QRect> WholeDevicePixels(const QPainter& painter, const QRect& rect) {
  const QTransform& transform = painter.deviceTransform();
  if (transform.type() > QTransform::TxScale || transform.m11() <= 0 || transform.m22() <= 0) {
    return std::nullopt;
  }
  const QRectF mapped = transform.mapRect(QRectF(rect));
  for (const qreal edge : {mapped.left(), mapped.top(), mapped.right(), mapped.bottom()}) {
    if (edge != std::floor(edge) || std::abs(edge) > 1e8) return std::nullopt;
  }
  return QRect(static_cast<int>(mapped.left()), static_cast<int>(mapped.top()),
               static_cast<int>(mapped.width()), static_cast<int>(mapped.height()));
}

}  // namespace

void TBitmap::Draw(QPainter& painter, const QRect& rect, StretchMode mode) const {
  if (image_.isNull() || rect.isEmpty() || !painter.isActive()) return;
  const bool indexed = image_.format() == QImage::Format_Indexed8;
  const std::optional<QRect> target = WholeDevicePixels(painter, rect);
  const auto qtStretch = [&] {
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, mode == StretchMode::Halftone);
    painter.drawImage(rect, image_);
    painter.restore();
  };
  // Qt's own stretch, for blending, for a copy at natural size (exact
  // already), and for painters this one cannot follow pixel by pixel. Its
  // unfiltered stretch is no use here: it steps through the source in fixed
  // point from wherever the clip starts, so the same screen pixel can take a
  // different source pixel in a partial repaint than in a whole one.
  if (mode == StretchMode::Halftone || !target || target->size() == image_.size() ||
      painter.paintEngine()->type() != QPaintEngine::Raster ||
      (!indexed && image_.format() != QImage::Format_RGB32)) {
    qtStretch();
    return;
  }

  // From here on the painter works in device pixels, so that the rows made
  // below are copied, not stretched a second time by the device's scale.
  painter.save();
  painter.setWorldTransform(painter.deviceTransform().inverted() * painter.worldTransform());
  if (painter.deviceTransform().type() != QTransform::TxNone) {
    painter.restore();
    qtStretch();
    return;
  }
  const struct Restore {
    QPainter& painter;
    ~Restore() { painter.restore(); }
  } restore{painter};

  const QRect visible = VisibleDevicePixels(painter, *target);
  if (visible.isEmpty()) return;
  const QPoint first = visible.topLeft() - target->topLeft();
  const int width = visible.width();
  std::vector<int> columns(static_cast<std::size_t>(width));
  for (int x = 0; x < width; ++x)
    columns[x] = SourceIndex(first.x() + x, image_.width(), target->width());

  // A palette bitmap's colours, padded to every index a row may hold.
  std::array<QRgb, 256> palette;
  palette.fill(qRgb(0, 0, 0));
  if (indexed) {
    const QList<QRgb> table = image_.colorTable();
    std::copy_n(table.begin(), std::min<qsizetype>(table.size(), 256), palette.begin());
  }
  const QImage::Format format =
      indexed && image_.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
  QImage band(width, std::clamp(kBandPixels / width, 1, visible.height()), format);
  if (band.isNull()) return;

  for (int top = 0; top < visible.height(); top += band.height()) {
    const int rows = std::min(band.height(), visible.height() - top);
    int previous = -1;
    for (int r = 0; r < rows; ++r) {
      const int sy = SourceIndex(first.y() + top + r, image_.height(), target->height());
      auto* out = reinterpret_cast<QRgb*>(band.scanLine(r));
      if (sy == previous) {
        // Stretched rows repeat: copy the one just made.
        std::memcpy(out, band.constScanLine(r - 1), static_cast<std::size_t>(width) * sizeof(QRgb));
      } else if (indexed) {
        const std::uint8_t* in = image_.constScanLine(sy);
        for (int x = 0; x < width; ++x) out[x] = palette[in[columns[x]]];
      } else {
        const auto* in = reinterpret_cast<const QRgb*>(image_.constScanLine(sy));
        for (int x = 0; x < width; ++x) out[x] = in[columns[x]];
      }
      previous = sy;
    }
    // Whole pixels onto whole pixels: the painter copies, nothing is resampled.
    const QPoint at = visible.topLeft() + QPoint(0, top);
    if (rows == band.height()) {
      painter.drawImage(at, band);
    } else {
      painter.drawImage(at, QImage(band.constBits(), width, rows, band.bytesPerLine(), format));
    }
  }
}
