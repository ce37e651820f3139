// SPDX-License-Identifier: MIT
// The one rounding rule of the layout's conversions, in exact integers, so
// that a value that lands on a half always rounds the same way.
#pragma once

// number × numerator / denominator, rounded to the nearest integer with
// halves away from zero. The denominator must be positive.
int MulDivRound(int number, int numerator, int denominator);
