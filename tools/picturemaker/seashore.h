// SPDX-License-Identifier: MIT
// The window's background photograph: a seashore at dusk, drawn in code.
// The sun sets on the right, so its glow and its path on the water lie clear
// of the window's text; the left half, where the red labels stand, stays dark.
#pragma once

#include "tools/picturemaker/rgb_image.h"

namespace picturemaker {

inline constexpr int kBackgroundWidth = 800;
inline constexpr int kBackgroundHeight = 600;

[[nodiscard]] RgbImage drawSeashore();

}  // namespace picturemaker
