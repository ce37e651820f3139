// SPDX-License-Identifier: MIT
// A series of tasks: starting it and judging the answers given within it.
#pragma once

#include <string_view>

#include "quiz/quiz_state.h"

// Both counts to 0; the factors and Grade stay, so the previous series' grade
// is still on show until the first answer of the new one is judged.
void StartSeries(QuizState& state);

// Counts the task first, then converts the text; a text that does not convert
// leaves by EConvertError with only TaskCount changed. Otherwise counts a right
// answer if the value equals the product and sets Grade from the counts.
void CheckAnswer(QuizState& state, std::string_view text);
