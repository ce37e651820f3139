// SPDX-License-Identifier: MIT
#include "quiz/series.h"

#include <cstdint>
#include <limits>

#include "quiz/grade.h"
#include "quiz/parse_integer.h"

namespace {

// Nobody gives two thousand million answers in one run, but signed overflow
// would be undefined, so the counts stop at the top of the range instead.
// TaskCount is raised first and CorrectCount at most up to it, so a right
// answer at the limit keeps 0 <= CorrectCount <= TaskCount, and GradeFor's
// preconditions hold for ever.
void CountOne(std::int32_t& count) {
  if (count < std::numeric_limits<std::int32_t>::max()) ++count;
}

}  // namespace

void StartSeries(QuizState& state) {
  state.CorrectCount = 0;
  state.TaskCount = 0;
}

void CheckAnswer(QuizState& state, std::string_view text) {
  // Counted before the text is looked at: an answer that does not convert is
  // still a task, and one not answered right.
  CountOne(state.TaskCount);
  const std::int32_t value = ParseInteger(text);
  // The factors are 0..10, but the product is formed in 64 bits so that no
  // state, however it was set, can make the comparison overflow.
  const std::int64_t product = static_cast<std::int64_t>(state.FirstFactor) * state.SecondFactor;
  if (value == product) CountOne(state.CorrectCount);
  state.Grade = GradeFor(state.CorrectCount, state.TaskCount);
}
