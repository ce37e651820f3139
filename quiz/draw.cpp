// SPDX-License-Identifier: MIT
#include "quiz/draw.h"

namespace {

constexpr std::uint32_t kMultiplier = 134775813u;
constexpr std::uint32_t kFactorValues = 11;  // 0..10, both ends included

}  // namespace

std::int32_t DrawBelow(std::uint32_t& seed, std::uint32_t n) {
  // Unsigned arithmetic wraps modulo 2^32, which is exactly the step we want.
  seed = seed * kMultiplier + 1u;
  return static_cast<std::int32_t>((static_cast<std::uint64_t>(n) * seed) >> 32);
}

void DrawPair(QuizState& state, std::uint32_t& seed, const SeedClock& clock) {
  seed = clock.Read();
  state.FirstFactor = DrawBelow(seed, kFactorValues);
  state.SecondFactor = DrawBelow(seed, kFactorValues);
}
