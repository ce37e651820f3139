// SPDX-License-Identifier: MIT
// The sea: waves laid out in perspective, each facet mirroring the sky at a
// height that depends on its tilt, the sun's glittering path, and the surf
// where the water runs up the sand.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "tools/picturemaker/noise.h"
#include "tools/picturemaker/seashore_parts.h"

namespace picturemaker::seashore {

namespace {

constexpr Rgb kDeepWater{4, 9, 18};
constexpr Rgb kSwellLight{14, 16, 24};
constexpr Rgb kGlitter{255, 196, 120};
constexpr Rgb kFoam{132, 128, 146};

constexpr std::uint32_t kSwellSeed = 51;
constexpr std::uint32_t kRippleSeed = 67;
constexpr std::uint32_t kFoamSeed = 79;
constexpr std::uint32_t kShoreSeed = 83;

struct Waves {
  int swell;   // large waves, signed, in kOne units
  int ripple;  // small wavelets on top of them
};

// Noise in ground coordinates: rows near the horizon cover far more water.
Waves wavesAt(int x, int y) {
  const int dist = std::max(1, y - kHorizon);
  const int depth = 400000 / dist;
  const int across = (x - 400) * 700 / dist;
  const int damp = std::min(256, dist * 256 / 36);
  const int swell = fractalNoise(across, depth, 900, 170, 4, kSwellSeed) - kOne / 2;
  const int ripple = fractalNoise(across * 3, depth * 3, 260, 70, 3, kRippleSeed) - kOne / 2;
  return {swell * damp / 256, ripple * damp / 256};
}

Rgb sunPath(int x, int dist, const Waves& w) {
  const int halfWidth = 8 + dist * 3 / 5;
  const long long ax = std::abs(x - kSunX);
  const int across = falloff(ax * ax * 4, static_cast<long long>(halfWidth) * halfWidth);
  const int crest = std::clamp((w.ripple + w.swell / 2 - kOne / 14) * 256 / (kOne / 6), 0, 256);
  const int nearHorizon = std::clamp(256 - dist * 256 / 30, 0, 256);
  const int shine = across * std::max(crest, nearHorizon) / 256;
  const int haze = falloff(ax * ax, 90LL * 90) * std::max(0, 160 - dist) / 500;
  return scale(kGlitter, shine * across / 256 + haze);
}

// A wave breaking a little way out: its face in shadow, a ragged crest of
// foam, lace left behind it on the backwash, and the last run-up at the sand.
Rgb surf(int x, int y, Rgb water) {
  const int band = shoreRow(x) - y;
  const int crestLine = 20 + valueNoise(x, 0, 70, 1, kShoreSeed + 1) * 12 / kOne;
  const int churn = fractalNoise(x * 2, y * 6, 46, 40, 3, kFoamSeed);
  if (band > crestLine && band <= crestLine + 5) {
    water = scale(water, 150 + (band - crestLine) * 20);
  }
  int foam = 0;
  const int thickness = 1 + valueNoise(x, 0, 23, 1, kFoamSeed + 1) * 4 / kOne;
  if (band <= crestLine && band > crestLine - thickness) {
    foam = std::clamp((churn - kOne * 30 / 100) * 256 / (kOne / 4), 0, 256);
  } else if (band > 3 && band <= crestLine - thickness) {
    // Lace: thin strands where a noise field crosses its middle value.
    const int field = fractalNoise(x, band * 5, 60, 40, 3, kFoamSeed + 2) - kOne / 2;
    const int strand = std::max(0, 256 - std::abs(field) * 256 / (kOne / 40));
    foam = strand * (band + 6) / (crestLine + 6) * 2 / 3;
  } else if (band <= 3) {
    foam = std::clamp((churn - kOne * 40 / 100) * 256 / (kOne / 4), 0, 256) * (4 - band) / 4;
  }
  return mix(water, kFoam, foam * 3 / 4);
}

}  // namespace

int shoreRow(int x) { return 474 + fractalNoise(x, 0, 220, 1, 3, kShoreSeed) * 18 / kOne; }

Rgb seaAt(int x, int y) {
  const int dist = std::max(1, y - kHorizon);
  const Waves w = wavesAt(x, y);
  // A facet tilted towards us mirrors sky higher up; the far sea mirrors
  // more strongly, as water does at a grazing angle.
  const int mirrorRow =
      std::clamp(kHorizon - 3 - dist / 3 - (w.swell + w.ripple / 2) * 60 / kOne, 0, kHorizon - 1);
  const int mirrorColumn = std::clamp(x + w.ripple * 8 / kOne, 0, 799);
  const int fresnel = std::max(40, 190 - dist * 150 / 210);
  // Two samples a little apart stand for the many facets a pixel of water holds.
  const Rgb mirrored =
      mix(skyAt(mirrorColumn, mirrorRow), skyAt(std::min(799, mirrorColumn + 3), mirrorRow), 128);
  Rgb water = mix(kDeepWater, mirrored, fresnel);
  water = add(water, scale(kSwellLight, w.swell * 256 / kOne));
  water = add(water, sunPath(x, dist, w));
  return surf(x, y, water);
}

}  // namespace picturemaker::seashore
