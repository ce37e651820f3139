// SPDX-License-Identifier: MIT
#include "platform/core/sysutils.h"

#include <charconv>

std::string IntToStr(std::int32_t value) {
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}
