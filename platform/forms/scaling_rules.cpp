// SPDX-License-Identifier: MIT
#include "platform/forms/scaling_rules.h"

#include <cstdlib>

TRect ScaleRectEdges(const TRect& rect, int numerator, int denominator) {
  return {MulDivRound(rect.Left, numerator, denominator),
          MulDivRound(rect.Top, numerator, denominator),
          MulDivRound(rect.Right, numerator, denominator),
          MulDivRound(rect.Bottom, numerator, denominator)};
}

int ScaleFontHeight(int height, int pixelsPerInch, int numerator, int denominator) {
  if (height == 0 || pixelsPerInch <= 0) return height;
  const int points = MulDivRound(std::abs(height), 72, pixelsPerInch);
  const int scaledPoints = MulDivRound(points, numerator, denominator);
  const int pixels = MulDivRound(scaledPoints, pixelsPerInch, 72);
  return height < 0 ? -pixels : pixels;
}
