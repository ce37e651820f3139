// SPDX-License-Identifier: MIT
// The window's banner: three sums of the times table in bold pixel digits
// between gold stars on a saturated blue ground. The window shows only the top
// kBannerVisibleRows rows, so the framed design lives there; the rows below
// carry a ruler strip that finishes the full picture.
#pragma once

#include "tools/picturemaker/rgb_image.h"

namespace picturemaker {

inline constexpr int kBannerWidth = 772;
inline constexpr int kBannerHeight = 92;
inline constexpr int kBannerVisibleRows = 65;

[[nodiscard]] RgbImage drawBanner();

}  // namespace picturemaker
