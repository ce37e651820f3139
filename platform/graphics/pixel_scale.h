// SPDX-License-Identifier: MIT
// PixelScale: how many output pixels one window pixel spans. With Qt's own
// scaling kept off, a window pixel on X11 is an output pixel. A Wayland
// compositor lays windows out in logical pixels and shows each as `scale`
// output pixels, 1.5 as well as 2. The ratio is kept as two whole numbers
// (an output's width in its own pixels over its logical width), so that a
// layout worked out in output pixels comes back to window pixels by the
// same exact rounding as the rest of the layout's conversions.
#pragma once

struct PixelScale {
  int outputPixels = 1;
  int windowPixels = 1;

  bool IsOne() const { return outputPixels == windowPixels; }
  double Value() const { return double(outputPixels) / windowPixels; }

  // To the nearest whole pixel, halves away from zero.
  int ToWindowPixels(int outputLength) const;
  int ToOutputPixels(int windowLength) const;
  // Exactly, for what may be fractional: a font's size.
  double ToWindowPixelsF(int outputLength) const;

  friend bool operator==(const PixelScale&, const PixelScale&) = default;
};

// The ratio in lowest terms; one where either side is not positive.
PixelScale MakePixelScale(int outputPixels, int windowPixels);
