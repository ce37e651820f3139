// SPDX-License-Identifier: MIT
// Whether a picture was stretched without filtering: each target pixel must
// have the colour of the source pixel at its scaled place, or of one next to
// it (where exactly an edge falls is the scaler's choice). A blended colour
// matches none of them.
#pragma once

#include <QImage>
#include <QPoint>
#include <optional>

namespace picturetest {

// The first pixel of `target` (stretched from all of `source`) that breaks
// the rule, if any.
inline std::optional<QPoint> FirstBlendedPixel(const QImage& target, const QImage& source) {
  for (int y = 0; y < target.height(); ++y) {
    const int sy = y * source.height() / target.height();
    for (int x = 0; x < target.width(); ++x) {
      const int sx = x * source.width() / target.width();
      bool found = false;
      for (int dy = -1; dy <= 1 && !found; ++dy) {
        for (int dx = -1; dx <= 1 && !found; ++dx) {
          const QPoint at(sx + dx, sy + dy);
          found = source.valid(at) && source.pixel(at) == target.pixel(x, y);
        }
      }
      if (!found) return QPoint(x, y);
    }
  }
  return std::nullopt;
}

}  // namespace picturetest
