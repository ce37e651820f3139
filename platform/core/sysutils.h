// SPDX-License-Identifier: MIT
// Small text helpers shared by the whole program.
#pragma once

#include <cstdint>
#include <string>

// Plain decimal digits, a leading "-" for negatives, no grouping, no leading zeros.
std::string IntToStr(std::int32_t value);
