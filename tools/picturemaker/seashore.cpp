// SPDX-License-Identifier: MIT
// Puts the scene together and adds what a camera adds at dusk: darker
// corners from the lens and the grain of a sensor working in little light.
#include "tools/picturemaker/seashore.h"

#include "tools/picturemaker/noise.h"
#include "tools/picturemaker/seashore_parts.h"

namespace picturemaker {

namespace {

constexpr std::uint32_t kGrainSeed = 2026;

Rgb sceneAt(int x, int y) {
  using namespace seashore;
  if (y < kHorizon) {
    return skyAt(x, y);
  }
  return y < shoreRow(x) ? seaAt(x, y) : beachAt(x, y);
}

int vignette(int x, int y) {
  const long long dx = x - kBackgroundWidth / 2;
  const long long dy = (y - kBackgroundHeight / 2) * 4 / 3;
  return 256 - static_cast<int>((dx * dx + dy * dy) * 64 / 320000);
}

}  // namespace

RgbImage drawSeashore() {
  RgbImage image(kBackgroundWidth, kBackgroundHeight);
  Prng grain(kGrainSeed);
  for (int y = 0; y < kBackgroundHeight; ++y) {
    for (int x = 0; x < kBackgroundWidth; ++x) {
      const Rgb c = scale(sceneAt(x, y), vignette(x, y));
      const int luma = grain.jitter(6);
      image.set(x, y, {c.r + luma + grain.jitter(1), c.g + luma, c.b + luma + grain.jitter(1)});
    }
  }
  return image;
}

}  // namespace picturemaker
