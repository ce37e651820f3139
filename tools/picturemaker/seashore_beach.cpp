// SPDX-License-Identifier: MIT
// The beach: a band of wet sand that still mirrors the sky, then dry sand
// with wind ripples, grain and scattered pebbles, growing coarser towards us.
#include <algorithm>
#include <cstdint>

#include "tools/picturemaker/noise.h"
#include "tools/picturemaker/seashore_parts.h"

namespace picturemaker::seashore {

namespace {

constexpr Rgb kWetSand{38, 31, 36};
constexpr Rgb kFarSand{72, 60, 58};
constexpr Rgb kNearSand{112, 90, 76};
constexpr Rgb kPebble{34, 31, 34};

constexpr int kWetWidth = 34;
constexpr std::uint32_t kRippleSeed = 101;
constexpr std::uint32_t kGrainSeed = 103;
constexpr std::uint32_t kPebbleSeed = 107;

Rgb wetSand(int x, int fromShore) {
  const int gloss = (kWetWidth - fromShore) * 120 / kWetWidth;
  Rgb sand = mix(kWetSand, skyAt(x, kHorizon - 12 - fromShore * 2), gloss);
  // The thin film left by the last wave catches a little more light.
  if (fromShore >= 7 && fromShore <= 9) {
    sand = add(sand, {10, 9, 12});
  }
  return sand;
}

Rgb drySand(int x, int y) {
  const int nearness = std::clamp((y - 490) * 256 / 110, 0, 256);
  Rgb sand = mix(kFarSand, kNearSand, nearness);
  const int warp = fractalNoise(x, y, 140, 140, 2, kRippleSeed) / 900;
  const int ripple = valueNoise(x + warp, y * 4, 70, 9 + nearness / 20, kRippleSeed + 1) - kOne / 2;
  const int grainCell = 2 + nearness / 100;
  const int grain = valueNoise(x, y, grainCell, grainCell, kGrainSeed) - kOne / 2;
  const int shade = ripple * 14 / kOne + grain * 16 / kOne;
  return add(sand, {shade, shade, shade});
}

// One pebble at most per cell of the ground, kept inside its cell.
bool onPebble(int x, int y) {
  const int cellW = 14;
  const int cellH = 8;
  const int cx = x / cellW;
  const int cy = y / cellH;
  const std::uint32_t h = latticeHash(cx, cy, kPebbleSeed);
  if (h % 9 != 0) {
    return false;
  }
  const int rx = 1 + static_cast<int>((h >> 8) % 4);
  const int ry = 1 + rx / 2;
  const int px = cx * cellW + 5 + static_cast<int>((h >> 12) % 4);
  const int py = cy * cellH + 3 + static_cast<int>((h >> 16) % 2);
  const int dx = x - px;
  const int dy = y - py;
  return dx * dx * ry * ry + dy * dy * rx * rx <= rx * rx * ry * ry;
}

}  // namespace

Rgb beachAt(int x, int y) {
  const int fromShore = y - shoreRow(x);
  if (fromShore < kWetWidth) {
    return wetSand(x, fromShore);
  }
  Rgb sand = drySand(x, y);
  if (onPebble(x, y)) {
    sand = mix(sand, kPebble, 200);
  } else if (onPebble(x - 1, y - 1) || onPebble(x, y - 1)) {
    // The shadow each pebble casts away from the sky's light.
    sand = scale(sand, 200);
  }
  return sand;
}

}  // namespace picturemaker::seashore
