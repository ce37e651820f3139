// SPDX-License-Identifier: MIT
// Pixel helpers of the window tests: a widget rendered to an image, colour
// comparisons, and counting or bounding the pixels of an area that pass a
// test.
#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QWidget>
#include <cstdlib>
#include <functional>

// The widget painted afresh, as it would look on screen now.
inline QImage Rendered(QWidget* widget) {
  return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Palette colours may carry more precision than a pixel; 8 bits decide.
inline bool Same(QColor a, QColor b) { return a.rgb() == b.rgb(); }

inline bool IsNear(QColor pixel, QColor colour, int tolerance) {
  return std::abs(pixel.red() - colour.red()) <= tolerance &&
         std::abs(pixel.green() - colour.green()) <= tolerance &&
         std::abs(pixel.blue() - colour.blue()) <= tolerance;
}

inline int CountPixels(const QImage& image, const QRect& area,
                       const std::function<bool(QColor)>& test) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (test(image.pixelColor(x, y))) ++count;
    }
  }
  return count;
}

// The smallest rectangle holding every pixel of `area` that differs from
// `background`: where something was painted. Empty if nothing was.
inline QRect InkBox(const QImage& image, const QRect& area, QColor background) {
  QRect ink;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (!Same(image.pixelColor(x, y), background)) ink |= QRect(x, y, 1, 1);
    }
  }
  return ink;
}
