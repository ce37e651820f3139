// SPDX-License-Identifier: MIT
// The icon picture at the sizes a desktop's icon theme asks for, in full
// colour. Every size comes from the same 32 x 32 picture as MAINICON.ico:
// 32 is that picture pixel for pixel; the others are averaged down by area
// from a 512 x 512 master, made by doubling the picture four times with the
// Scale2x rule, which rounds the chalk strokes and the easel's slanted legs
// instead of leaving steps, so that even 256 gets smooth edges.
// Integer arithmetic only, so the same picture always gives the same pixels.
#pragma once

#include <array>

#include "tools/iconmaker/canvas.h"
#include "tools/iconmaker/rgba_image.h"

namespace iconmaker {

// The hicolor theme's usual sizes of an application icon.
inline constexpr std::array<int, 8> kThemeIconSizes{16, 22, 24, 32, 48, 64, 128, 256};

// The picture pixel for pixel, transparent where the canvas is.
[[nodiscard]] RgbaImage ToRgba(const Canvas& canvas);

// The picture at `size` pixels square, 1 <= size <= 256.
[[nodiscard]] RgbaImage DrawIconAt(const Canvas& canvas, int size);

}  // namespace iconmaker
