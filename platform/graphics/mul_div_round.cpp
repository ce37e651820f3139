// SPDX-License-Identifier: MIT
#include "platform/graphics/mul_div_round.h"

#include <cstdint>
#include <cstdlib>

int MulDivRound(int number, int numerator, int denominator) {
  const std::int64_t product = std::int64_t{number} * numerator;
  // Adding half the denominator before dividing rounds halves away from zero: 5 × 1 / 2 gives (10
  // + 2) / 4 = 3.
  const std::int64_t magnitude =
      (2 * std::llabs(product) + denominator) / (2 * std::int64_t{denominator});
  return static_cast<int>(product < 0 ? -magnitude : magnitude);
}
