// SPDX-License-Identifier: MIT
// The grade scale: the whole table for the first ten tasks, and the bounds at
// counts large enough that 32-bit products would overflow.
#include "quiz/grade.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Rows: tasks 1..10; columns: correct 0..10. Cells past the diagonal cannot occur.
constexpr int kNone = 0;
constexpr int kGrades[10][11] = {
    {2, 5, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone},
    {2, 2, 5, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone},
    {2, 2, 3, 5, kNone, kNone, kNone, kNone, kNone, kNone, kNone},
    {2, 2, 2, 4, 5, kNone, kNone, kNone, kNone, kNone, kNone},
    {2, 2, 2, 3, 4, 5, kNone, kNone, kNone, kNone, kNone},
    {2, 2, 2, 2, 3, 4, 5, kNone, kNone, kNone, kNone},
    {2, 2, 2, 2, 2, 3, 4, 5, kNone, kNone, kNone},
    {2, 2, 2, 2, 2, 3, 4, 4, 5, kNone, kNone},
    {2, 2, 2, 2, 2, 2, 3, 4, 4, 5, kNone},
    {2, 2, 2, 2, 2, 2, 3, 3, 4, 5, 5},
};

TEST(GradeFor, FirstTenTasks) {
  for (std::int32_t tasks = 1; tasks <= 10; ++tasks) {
    for (std::int32_t correct = 0; correct <= tasks; ++correct) {
      EXPECT_EQ(GradeFor(correct, tasks), kGrades[tasks - 1][correct])
          << correct << " of " << tasks;
    }
  }
}

struct GradeCase {
  std::int32_t correct;
  std::int32_t tasks;
  std::int32_t grade;
};

// Each bound is inclusive; one answer less drops a grade. At the top of the
// range 10 × correct is about 2^34, so a 32-bit product would wrap and misjudge.
TEST(GradeFor, BoundsAreExactForLargeCounts) {
  constexpr std::int32_t kTasks = 2147483640;  // a multiple of 10, 4 and 5 below 2^31
  constexpr std::int32_t kMax = INT32_MAX;
  const GradeCase cases[] = {
      {18, 20, 5},
      {17, 20, 4},
      {kTasks / 10 * 9, kTasks, 5},
      {kTasks / 10 * 9 - 1, kTasks, 4},
      {kTasks / 4 * 3, kTasks, 4},
      {kTasks / 4 * 3 - 1, kTasks, 3},
      {kTasks / 5 * 3, kTasks, 3},
      {kTasks / 5 * 3 - 1, kTasks, 2},
      {kMax, kMax, 5},
      {0, kMax, 2},
      // 9/10 of 2^31 - 1 is 1932735282.3, so the bound falls between two counts.
      {1932735283, kMax, 5},
      {1932735282, kMax, 4},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GradeFor(c.correct, c.tasks), c.grade) << c.correct << " of " << c.tasks;
  }
}

}  // namespace
