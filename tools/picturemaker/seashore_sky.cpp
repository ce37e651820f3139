// SPDX-License-Identifier: MIT
// The evening sky: a dark zenith, a glow around the setting sun that spreads
// along the horizon, backlit stratus clouds, a few first stars and a wooded
// headland on the left.
#include <algorithm>
#include <cstdint>

#include "tools/picturemaker/noise.h"
#include "tools/picturemaker/seashore_parts.h"

namespace picturemaker::seashore {

namespace {

constexpr Rgb kZenith{9, 14, 38};
constexpr Rgb kMidSky{28, 31, 70};
constexpr Rgb kLowSky{52, 40, 70};
constexpr Rgb kSunCore{200, 190, 150};
constexpr Rgb kSunBloom{190, 100, 36};
constexpr Rgb kSunGlow{255, 128, 44};
constexpr Rgb kHorizonBand{178, 70, 40};
constexpr Rgb kCloudShadow{20, 19, 33};
constexpr Rgb kCloudLitNear{255, 160, 92};
constexpr Rgb kCloudLitFar{150, 72, 86};
constexpr Rgb kHeadland{11, 12, 20};
constexpr Rgb kUnderside{255, 120, 90};

constexpr std::uint32_t kCloudSeed = 11;
constexpr std::uint32_t kStarSeed = 23;
constexpr std::uint32_t kHillSeed = 37;

Rgb gradient(int y) {
  const int t = std::clamp(y, 0, kHorizon) * 256 / kHorizon;
  return t < 150 ? mix(kZenith, kMidSky, t * 256 / 150)
                 : mix(kMidSky, kLowSky, (t - 150) * 256 / 106);
}

Rgb glow(int x, int y) {
  const long long dx = x - kSunX;
  const long long dy = (y - kSunY) * 3;
  const int core = falloff(dx * dx + dy * dy, 95 * 95);
  const int rise = std::clamp(256 - (kHorizon - y) * 256 / 46, 0, 256);
  const int band = rise * falloff(dx * dx, 290 * 290) / 256;
  return add(scale(kSunGlow, core * core / 256), scale(kHorizonBand, band));
}

// Cover in 256ths: streaks wider than high, thickest in a belt above the sea.
int cloudCover(int x, int y) {
  const int n = fractalNoise(x + 3000, y * 5 + 1000, 300, 150, 5, kCloudSeed);
  const int belt = std::clamp(std::min(y - 14, 240 - y) * 256 / 50, 0, 256);
  const int threshold = kOne * 47 / 100 + (x * kOne / 800) / 14;
  return std::clamp((n - threshold) * 256 / (kOne / 8), 0, 256) * belt / 256;
}

Rgb cloud(int x, int y, int cover) {
  const long long dx = x - kSunX;
  const long long dy = (y - kSunY) * 2;
  const int near = falloff(dx * dx + dy * dy, 230 * 230);
  // Backlit clouds glow at their thin edges and stay dark in their cores.
  const int light = near * (256 - cover * 3 / 4) / 256;
  const Rgb lit = mix(kCloudLitFar, kCloudLitNear, near);
  Rgb c = mix(kCloudShadow, lit, light);
  // The sun, already low, lights the undersides from below.
  const int underside = std::max(0, cover - cloudCover(x, y + 5));
  const int reach = falloff(dx * dx, 300 * 300) * std::clamp((y - 40) * 256 / 160, 0, 256) / 256;
  return add(c, scale(kUnderside, underside * reach / 256));
}

// The headland's outline in sixteenths of a pixel, so its edge can be
// blended; small bumps along the ridge are the crowns of trees.
int headlandTop16(int x) {
  if (x >= 330) {
    return kHorizon * 16;
  }
  const int ridge = fractalNoise(x * 16, 0, 90 * 16, 1, 4, kHillSeed) * 30 * 16 / kOne;
  const int crowns = valueNoise(x * 16, 0, 5 * 16, 1, kHillSeed + 1) * 3 * 16 / kOne;
  const int taper = (330 - x) * 256 / 330;
  return kHorizon * 16 - (8 * 16 + ridge + crowns) * taper / 256 - 64 * taper * taper / 65536;
}

Rgb star(int x, int y) {
  const std::uint32_t h = latticeHash(x, y, kStarSeed);
  if (y > 150 || x > 560 || h % 2600 != 0) {
    return {};
  }
  const int v = 40 + static_cast<int>((h >> 12) % 90);
  return {v, v, v + 10};
}

// The sky as it would be without the headland.
Rgb openSkyAt(int x, int y) {
  Rgb sky = add(gradient(y), glow(x, y));
  const long long sx = x - kSunX;
  const long long sy = y - kSunY;
  const long long d2 = sx * sx + sy * sy;
  const long long r2 = kSunRadius * kSunRadius;
  // The lens blooms around the disc.
  const int bloom = falloff(d2, 4 * r2);
  sky = add(sky, scale(kSunBloom, bloom * bloom / 256));
  if (d2 < r2 + 2 * kSunRadius) {
    // Added, not mixed, so the disc stays the brightest thing in the sky;
    // a soft rim of one pixel keeps it from looking cut out.
    sky = add(sky, scale(kSunCore, d2 < r2 - 2 * kSunRadius ? 256 : 150));
  }
  const int cover = cloudCover(x, y);
  if (cover == 0) {
    return add(sky, star(x, y));
  }
  return mix(sky, cloud(x, y, cover), cover);
}

}  // namespace

int falloff(long long d2, long long r2) { return static_cast<int>(r2 * 256 / (r2 + d2)); }

Rgb skyAt(int x, int y) {
  // How much of this pixel the headland covers, in 256ths.
  const int land = std::clamp((y + 1) * 16 - headlandTop16(x), 0, 16) * 16;
  const int leaves = valueNoise(x, y, 3, 2, kHillSeed) * 6 / kOne;
  const Rgb hill = add(kHeadland, {leaves, leaves, leaves});
  if (land == 256) {
    return hill;
  }
  return mix(openSkyAt(x, y), hill, land);
}

}  // namespace picturemaker::seashore
