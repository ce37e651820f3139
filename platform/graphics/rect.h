// SPDX-License-Identifier: MIT
// TRect: a rectangle by its four edges, right and bottom exclusive, as the
// window description and the screen give them; and its one conversion to Qt's
// rectangle, which is kept by position and size.
#pragma once

#include <QRect>

struct TRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool operator==(const TRect&) const = default;
};

inline QRect ToQRect(const TRect& rect) {
  return {rect.Left, rect.Top, rect.Width(), rect.Height()};
}
