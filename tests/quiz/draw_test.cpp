// SPDX-License-Identifier: MIT
// Drawing a pair: the pair follows from the clock reading alone, covers 0..10
// on both sides, and spreads evenly over the 121 pairs.
#include "quiz/draw.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <random>
#include <thread>

#include "fixed_seed_clock.h"

namespace {

struct KnownPair {
  std::uint32_t reading;
  std::int32_t first;
  std::int32_t second;
};

TEST(DrawPair, KnownReadingsGiveKnownPairs) {
  const KnownPair cases[] = {
      {0u, 0, 0},
      {1u, 0, 9},
      {3u, 1, 5},
      {0xFFFFFFFFu, 10, 2},
  };
  for (const auto& c : cases) {
    QuizState state;
    std::uint32_t seed = 0;
    DrawPair(state, seed, FixedSeedClock(c.reading));
    EXPECT_EQ(state.FirstFactor, c.first) << "reading " << c.reading;
    EXPECT_EQ(state.SecondFactor, c.second) << "reading " << c.reading;
  }
}

// The seed is taken from the clock before every pair, so neither what it held
// before nor the previous pair has any say; the counts and the grade stay.
TEST(DrawPair, DependsOnTheReadingAlone) {
  const FixedSeedClock clock(3u);
  QuizState state{7, 8, 4, 9, 3};
  std::uint32_t seed = 0xDEADBEEFu;
  DrawPair(state, seed, clock);
  const QuizState first = state;
  seed = 12345u;
  DrawPair(state, seed, clock);

  EXPECT_EQ(state.FirstFactor, 1);
  EXPECT_EQ(state.SecondFactor, 5);
  EXPECT_EQ(state.FirstFactor, first.FirstFactor);
  EXPECT_EQ(state.SecondFactor, first.SecondFactor);
  EXPECT_EQ(state.CorrectCount, 4);
  EXPECT_EQ(state.TaskCount, 9);
  EXPECT_EQ(state.Grade, 3);
}

// Over a sample of readings each factor takes every value 0..10 about equally
// often, and the two factors are independent: every one of the 121 pairs turns
// up close to its share. Catches a range that misses 0 or 10 and a second
// factor that is not drawn from a fresh step. The sample is fixed, so the
// result never varies from run to run.
TEST(DrawPair, SpreadsEvenlyOverAllPairs) {
  constexpr int kPerPair = 2000;
  constexpr int kDraws = 121 * kPerPair;
  std::mt19937 readings(20240611u);
  std::array<int, 11> firsts{};
  std::array<int, 11> seconds{};
  std::array<std::array<int, 11>, 11> pairs{};
  FixedSeedClock clock(0);
  for (int i = 0; i < kDraws; ++i) {
    clock.Set(static_cast<std::uint32_t>(readings()));
    QuizState state;
    std::uint32_t seed = 0;
    DrawPair(state, seed, clock);
    ASSERT_GE(state.FirstFactor, 0);
    ASSERT_LE(state.FirstFactor, 10);
    ASSERT_GE(state.SecondFactor, 0);
    ASSERT_LE(state.SecondFactor, 10);
    ++firsts[state.FirstFactor];
    ++seconds[state.SecondFactor];
    ++pairs[state.FirstFactor][state.SecondFactor];
  }
  // Bounds are several standard deviations wide: about 8 for a single factor,
  // 9 for a pair.
  for (int v = 0; v <= 10; ++v) {
    EXPECT_NEAR(firsts[v], 11 * kPerPair, 11 * kPerPair / 20) << "first factor " << v;
    EXPECT_NEAR(seconds[v], 11 * kPerPair, 11 * kPerPair / 20) << "second factor " << v;
    for (int w = 0; w <= 10; ++w) {
      EXPECT_NEAR(pairs[v][w], kPerPair, kPerPair / 5) << v << " x " << w;
    }
  }
}

// Two clicks are never closer than a millisecond; the real clock must tell
// them apart, or every answer given quickly would repeat the pair.
TEST(SystemSeedClock, ChangesBetweenTwoClicks) {
  const SeedClock& clock = SystemSeedClock();
  const std::uint32_t before = clock.Read();
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_NE(clock.Read(), before);
}

}  // namespace
