// SPDX-License-Identifier: MIT
// A series of tasks: what each answer does to the counts and the grade, in
// which order, and what starting a series keeps.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "platform/core/exceptions.h"
#include "platform/core/sysutils.h"
#include "quiz/quiz.h"

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

void ExpectState(const QuizState& s, std::int32_t first, std::int32_t second, std::int32_t correct,
                 std::int32_t tasks, std::int32_t grade) {
  EXPECT_EQ(s.FirstFactor, first);
  EXPECT_EQ(s.SecondFactor, second);
  EXPECT_EQ(s.CorrectCount, correct);
  EXPECT_EQ(s.TaskCount, tasks);
  EXPECT_EQ(s.Grade, grade);
}

// Answers the pair on show: 'R' right, 'W' wrong, 'F' a text that does not
// convert (which must raise the conversion error).
void Play(QuizState& state, std::string_view answers) {
  for (const char a : answers) {
    const std::int32_t product = state.FirstFactor * state.SecondFactor;
    if (a == 'R') {
      CheckAnswer(state, IntToStr(product));
    } else if (a == 'W') {
      CheckAnswer(state, IntToStr(product + 1));
    } else {
      EXPECT_THROW(CheckAnswer(state, "?"), EConvertError);
    }
  }
}

TEST(CheckAnswer, FreshStateJudgesThePairZeroTimesZero) {
  QuizState state;
  ExpectState(state, 0, 0, 0, 0, 0);
  CheckAnswer(state, "0");
  ExpectState(state, 0, 0, 1, 1, 5);
}

TEST(CheckAnswer, TextThatFailsCountsTheTaskAndNothingElse) {
  QuizState state{6, 7, 3, 4, 4};
  try {
    CheckAnswer(state, "");
    FAIL() << "accepted the empty text";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'' is not a valid integer value");
  }
  ExpectState(state, 6, 7, 3, 5, 4);
}

enum class Outcome { kRight, kWrong, kFails };

struct Answer {
  std::string text;
  Outcome outcome;
};

void PrintTo(const Answer& a, std::ostream* os) { *os << testing::PrintToString(a.text); }

class AnswerToSixTimesSeven : public testing::TestWithParam<Answer> {};

// Every answer is one more task; only the right ones add to CorrectCount; a
// judged answer sets Grade, and one that fails leaves it alone.
TEST_P(AnswerToSixTimesSeven, IsJudgedAndCounted) {
  const Answer& answer = GetParam();
  QuizState state{6, 7, 0, 0, 0};
  switch (answer.outcome) {
    case Outcome::kRight:
      CheckAnswer(state, answer.text);
      ExpectState(state, 6, 7, 1, 1, 5);
      break;
    case Outcome::kWrong:
      CheckAnswer(state, answer.text);
      ExpectState(state, 6, 7, 0, 1, 2);
      break;
    case Outcome::kFails:
      try {
        CheckAnswer(state, answer.text);
        FAIL() << "converted";
      } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'" + answer.text + "' is not a valid integer value");
      }
      ExpectState(state, 6, 7, 0, 1, 0);
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, AnswerToSixTimesSeven,
    testing::Values(Answer{"42", Outcome::kRight}, Answer{"   42", Outcome::kRight},
                    Answer{"+42", Outcome::kRight}, Answer{"0042", Outcome::kRight},
                    Answer{"$2A", Outcome::kRight}, Answer{"$2a", Outcome::kRight},
                    Answer{"x2A", Outcome::kRight}, Answer{"0X2a", Outcome::kRight},
                    Answer{"-42", Outcome::kWrong}, Answer{"24", Outcome::kWrong},
                    Answer{"x42", Outcome::kWrong}, Answer{"2147483647", Outcome::kWrong},
                    Answer{"-2147483648", Outcome::kWrong}, Answer{"$FFFFFFFF", Outcome::kWrong},
                    Answer{"42 ", Outcome::kFails}, Answer{"4 2", Outcome::kFails},
                    Answer{"42.0", Outcome::kFails}, Answer{"4,2", Outcome::kFails},
                    Answer{"6x7", Outcome::kFails}, Answer{"2147483648", Outcome::kFails},
                    Answer{"-2147483649", Outcome::kFails}, Answer{"4294967295", Outcome::kFails},
                    Answer{"$100000000", Outcome::kFails}, Answer{"+", Outcome::kFails},
                    Answer{"-", Outcome::kFails}, Answer{"$", Outcome::kFails},
                    Answer{"x", Outcome::kFails}, Answer{"0x", Outcome::kFails},
                    Answer{"\t42", Outcome::kFails},
                    Answer{"\xC2\xA0"
                           "42",
                           Outcome::kFails}));

TEST(CheckAnswer, ZeroAndOneInOtherSpellings) {
  const struct {
    std::int32_t first, second;
    const char* text;
  } cases[] = {
      {0, 7, "-0"}, {7, 0, "-0"}, {0, 0, "00"}, {10, 0, "00"}, {1, 1, "-$FFFFFFFF"},
  };
  for (const auto& c : cases) {
    QuizState state{c.first, c.second, 0, 0, 0};
    CheckAnswer(state, c.text);
    EXPECT_EQ(state.CorrectCount, 1) << c.text << " for " << c.first << " x " << c.second;
  }
}

// The grade follows the counts of the whole series, not the latest answer.
TEST(CheckAnswer, GradeAfterASeries) {
  const struct {
    const char* answers;
    std::int32_t grade;
  } cases[] = {
      {"RRRRRRRRRW", 5}, {"WRRRRRRRRR", 5}, {"RRRRRRRRWW", 4}, {"RRRRRRWWWW", 3},
      {"RRRRRWWWWW", 2}, {"RRRW", 4},       {"RRRWW", 3},      {"RWR", 3},
      {"RW", 2},         {"WR", 2},         {"R", 5},          {"W", 2},
  };
  for (const auto& c : cases) {
    QuizState state{6, 7, 0, 0, 0};
    Play(state, c.answers);
    EXPECT_EQ(state.Grade, c.grade) << c.answers;
  }
}

// A text that fails is counted but not graded, so Grade lags until the next
// judged answer catches up with the counts.
TEST(CheckAnswer, GradeLagsBehindATextThatFails) {
  QuizState state{6, 7, 0, 0, 0};
  Play(state, "RF");
  ExpectState(state, 6, 7, 1, 2, 5);
  Play(state, "R");
  ExpectState(state, 6, 7, 2, 3, 3);

  QuizState failedFirst{6, 7, 0, 0, 5};
  Play(failedFirst, "FR");
  ExpectState(failedFirst, 6, 7, 1, 2, 2);
}

TEST(CheckAnswer, FirstAnswerOfTheRunFailingLeavesGradeZero) {
  QuizState state;
  Play(state, "FF");
  ExpectState(state, 0, 0, 0, 2, 0);
}

// The product is formed wide enough for any factors, not only 0..10: with
// 65536 × 65536 a 32-bit product would wrap to 0 and judge "0" right, and
// 46341 × 46341 would wrap to -2147479015.
TEST(CheckAnswer, ProductDoesNotWrap) {
  const struct {
    std::int32_t factor;
    const char* wrapped;
  } cases[] = {{65536, "0"}, {46341, "-2147479015"}};
  for (const auto& c : cases) {
    QuizState state{c.factor, c.factor, 0, 0, 0};
    CheckAnswer(state, c.wrapped);
    EXPECT_EQ(state.CorrectCount, 0) << c.factor;
  }
}

TEST(StartSeries, ClearsTheCountsAndKeepsPairAndGrade) {
  QuizState state{6, 7, 0, 0, 0};
  Play(state, "RRRRRRRRR");
  ASSERT_EQ(state.Grade, 5);
  StartSeries(state);
  ExpectState(state, 6, 7, 0, 0, 5);
  Play(state, "W");
  ExpectState(state, 6, 7, 0, 1, 2);
}

// The counts stop at INT32_MAX rather than overflow; TaskCount gets there
// first, and CorrectCount never passes it.
TEST(CheckAnswer, CountsSaturateAtTheTopOfTheRange) {
  QuizState state{6, 7, kMax - 2, kMax - 1, 5};
  Play(state, "R");
  ExpectState(state, 6, 7, kMax - 1, kMax, 5);
  Play(state, "R");
  ExpectState(state, 6, 7, kMax, kMax, 5);
  Play(state, "RWF");
  ExpectState(state, 6, 7, kMax, kMax, 5);

  QuizState fewRight{6, 7, 10, kMax - 1, 2};
  Play(fewRight, "WWRF");
  ExpectState(fewRight, 6, 7, 11, kMax, 2);
}

}  // namespace
