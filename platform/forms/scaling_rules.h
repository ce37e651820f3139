// SPDX-License-Identifier: MIT
// The arithmetic of converting a stored layout to the screen: positions,
// sizes and font heights are stored for one resolution and converted once by
// a measured ratio. Everything is exact integer arithmetic, so that a value
// that lands on a half always rounds the same way, away from zero.
#pragma once

#include "platform/graphics/mul_div_round.h"
#include "platform/graphics/screen.h"

// A rectangle scaled by numerator/denominator through its edges: the right
// and bottom edges are scaled like the left and top ones, so that rectangles
// that touch before still touch after.
TRect ScaleRectEdges(const TRect& rect, int numerator, int denominator);

// A font height (negative: character height, positive: cell height, both in
// pixels of a screen of `pixelsPerInch`) scaled by numerator/denominator
// through its whole point size, the way a font request is scaled by points.
int ScaleFontHeight(int height, int pixelsPerInch, int numerator, int denominator);
