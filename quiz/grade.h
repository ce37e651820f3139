// SPDX-License-Identifier: MIT
// The five-point school grade for a share of right answers.
#pragma once

#include <cstdint>

// 5 from 9/10, 4 from 3/4, 3 from 3/5, else 2; every bound inclusive.
// Expects tasks >= 1 and 0 <= correct <= tasks.
std::int32_t GradeFor(std::int32_t correct, std::int32_t tasks);
