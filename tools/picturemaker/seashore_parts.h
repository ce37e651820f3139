// SPDX-License-Identifier: MIT
// The pieces of the seashore scene, each a pure function of the pixel, so the
// sea can mirror the sky by asking for it at another height.
#pragma once

#include "tools/picturemaker/rgb_image.h"

namespace picturemaker::seashore {

inline constexpr int kHorizon = 262;
inline constexpr int kSunX = 652;
inline constexpr int kSunY = 265;
inline constexpr int kSunRadius = 15;

// Brightness in 256ths that falls off with the squared distance d2; 128 at
// d2 == r2. A rational falloff keeps the glows in integers.
[[nodiscard]] int falloff(long long d2, long long r2);

// The row where the water meets the sand in column x.
[[nodiscard]] int shoreRow(int x);

// Sky with clouds, the sun and the far headland; for y < kHorizon.
[[nodiscard]] Rgb skyAt(int x, int y);
// Water with waves, the sun's path and the surf; for kHorizon <= y < shoreRow(x).
[[nodiscard]] Rgb seaAt(int x, int y);
// Wet and dry sand; for y >= shoreRow(x).
[[nodiscard]] Rgb beachAt(int x, int y);

}  // namespace picturemaker::seashore
