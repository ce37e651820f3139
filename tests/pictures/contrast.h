// SPDX-License-Identifier: MIT
// WCAG 2 contrast between colours: relative luminance of sRGB values and the
// ratio (lighter + 0.05) / (darker + 0.05). 3:1 is the level for large text.
#pragma once

#include <algorithm>
#include <cmath>

namespace picturetest {

inline double LinearChannel(double channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

inline double Luminance(double r, double g, double b) {
  return 0.2126 * LinearChannel(r) + 0.7152 * LinearChannel(g) + 0.0722 * LinearChannel(b);
}

inline double ContrastRatio(double luminanceA, double luminanceB) {
  return (std::max(luminanceA, luminanceB) + 0.05) / (std::min(luminanceA, luminanceB) + 0.05);
}

}  // namespace picturetest
