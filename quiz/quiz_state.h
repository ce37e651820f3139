// SPDX-License-Identifier: MIT
// The five numbers of the drill. There is one of these for the whole run; the
// window reads the fields directly to show them.
#pragma once

#include <cstdint>

struct QuizState {
  std::int32_t FirstFactor = 0;   // left factor of the pair on show, 0..10
  std::int32_t SecondFactor = 0;  // right factor of the pair on show, 0..10
  std::int32_t CorrectCount = 0;  // right answers in the current series
  std::int32_t TaskCount = 0;     // answers submitted, texts that failed to convert included
  std::int32_t Grade = 0;         // 2..5 after the latest judged answer; 0 until the first one
};
