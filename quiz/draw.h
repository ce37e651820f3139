// SPDX-License-Identifier: MIT
// Drawing the pair of factors: a 32-bit linear congruential step per factor,
// seeded from the clock before every pair.
#pragma once

#include <cstdint>

#include "quiz/quiz_state.h"
#include "quiz/seed_clock.h"

// Steps the seed, then maps it onto 0..n-1 by the upper half of n × seed.
std::int32_t DrawBelow(std::uint32_t& seed, std::uint32_t n);

// Sets the seed from the clock, then draws FirstFactor and SecondFactor, each
// from 0..10. The seed's earlier value never matters; counts and Grade stay.
void DrawPair(QuizState& state, std::uint32_t& seed, const SeedClock& clock);
