// SPDX-License-Identifier: MIT
#include "platform/graphics/pixel_scale.h"

#include <numeric>

#include "platform/graphics/mul_div_round.h"

int PixelScale::ToWindowPixels(int outputLength) const {
  return MulDivRound(outputLength, windowPixels, outputPixels);
}

int PixelScale::ToOutputPixels(int windowLength) const {
  return MulDivRound(windowLength, outputPixels, windowPixels);
}

double PixelScale::ToWindowPixelsF(int outputLength) const {
  return double(outputLength) * windowPixels / outputPixels;
}

PixelScale MakePixelScale(int outputPixels, int windowPixels) {
  if (outputPixels <= 0 || windowPixels <= 0) return {};
  const int divisor = std::gcd(outputPixels, windowPixels);
  return {outputPixels / divisor, windowPixels / divisor};
}
