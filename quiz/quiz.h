// SPDX-License-Identifier: MIT
// Everything the window needs from the drill's rules, in one include.
#pragma once

#include "quiz/draw.h"
#include "quiz/grade.h"
#include "quiz/parse_integer.h"
#include "quiz/quiz_state.h"
#include "quiz/seed_clock.h"
#include "quiz/series.h"
