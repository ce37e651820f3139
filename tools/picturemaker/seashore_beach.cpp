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
constexpr Rgb kFarSand{64, 55, 56};
constexpr Rgb kNearSand{106, 88, 78};
constexpr Rgb kPebble{34, 31, 34};

constexpr int kWetWidth = 34;
constexpr std::uint32_t kRippleSeed = 101;
constexpr std::uint32_t kGrainSeed = 103;
constexpr std::uint32_t kPebbleSeed = 107;

Rgb wetSand(int x, int fromShore) {
  const int gloss = (kWetWidth - fromShore) * 120 / kWetWidth;
  Rgb sand = mix(kWetSand, skyAt(x, kHorizon - 12 - fromShore * 2), gloss);
  const int streak = (valueNoise(x, fromShore * 6, 24, 18, kGrainSeed + 3) - kOne / 2) * 20 / kOne;
  sand = add(sand, {streak, streak, streak});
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
  const int patches = fractalNoise(x, y * 3, 160, 120, 3, kGrainSeed + 1) - kOne / 2;
  const int shade = ripple * (14 + nearness / 16) / kOne + grain * 22 / kOne + patches * 40 / kOne;
  return add(sand, {shade, shade, shade});
}

// A walker's trail from the foreground down to the water: each print a
// dip, darker where the sky does not reach, lit on its far rim.
Rgb footprint(int x, int y, Rgb sand) {
  for (int step = 0; step < 14; ++step) {
    const int cy = 596 - step * 6 - step * step / 4;
    const int cx = 575 - step * 9 + (step % 2 == 0 ? -7 : 7) * (24 - step) / 24;
    const int rx = 11 - step / 2;
    const int ry = std::max(2, 6 - step / 3);
    const int dx = x - cx;
    const int dy = y - cy;
    const int inside = dx * dx * ry * ry + dy * dy * rx * rx;
    const int edge = rx * rx * ry * ry;
    if (inside <= edge) {
      return scale(sand, dy < 0 ? 150 : 190);
    }
    if (inside <= edge * 2 && dy < 0) {
      return add(sand, {8, 7, 6});
    }
  }
  return sand;
}

// One pebble at most per cell of the ground, kept inside its cell; cells
// and pebbles grow towards the viewer.
bool onPebble(int x, int y) {
  const bool near = y >= 540;
  const int cellW = near ? 24 : 16;
  const int cellH = near ? 14 : 9;
  const int cx = x / cellW;
  const int cy = y / cellH;
  const std::uint32_t h = latticeHash(cx, cy + (near ? 1000 : 0), kPebbleSeed);
  if (h % 17 != 0) {
    return false;
  }
  const int rx = 2 + static_cast<int>((h >> 8) % static_cast<unsigned>(cellW / 5));
  const int ry = 1 + rx * 2 / 3;
  const int px = cx * cellW + cellW / 2 + static_cast<int>((h >> 12) % 3) - 1;
  const int py = cy * cellH + cellH / 2;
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
  // The sand dries unevenly, so the wet band frays out instead of ending.
  const int damp = kWetWidth + 18 - fromShore +
                   (fractalNoise(x, y, 30, 8, 2, kGrainSeed + 2) - kOne / 2) * 24 / kOne;
  if (damp > 0) {
    sand = mix(sand, wetSand(x, kWetWidth - 1), std::min(256, damp * 14));
  }
  sand = footprint(x, y, sand);
  if (onPebble(x, y)) {
    sand = mix(sand, kPebble, 200);
  } else if (onPebble(x - 1, y - 1) || onPebble(x, y - 1)) {
    // The shadow each pebble casts away from the sky's light.
    sand = scale(sand, 200);
  }
  return sand;
}

}  // namespace picturemaker::seashore
