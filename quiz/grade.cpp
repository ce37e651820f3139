// SPDX-License-Identifier: MIT
#include "quiz/grade.h"

std::int32_t GradeFor(std::int32_t correct, std::int32_t tasks) {
  // Cross-multiplied instead of dividing, so the bounds are exact; 64-bit
  // products because 10 × correct leaves the 32-bit range long before the counts do.
  const std::int64_t c = correct;
  const std::int64_t t = tasks;
  if (10 * c >= 9 * t) return 5;
  if (4 * c >= 3 * t) return 4;
  if (5 * c >= 3 * t) return 3;
  return 2;
}
