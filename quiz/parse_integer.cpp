// SPDX-License-Identifier: MIT
#include "quiz/parse_integer.h"

#include <string>

#include "platform/core/exceptions.h"

namespace {

[[noreturn]] void Fail(std::string_view text) {
  // The text goes into the message untrimmed: a trailing blank is the usual
  // reason for the failure, and the pupil should be able to see it.
  throw EConvertError("'" + std::string(text) + "' is not a valid integer value",
                      TextSpan{1, text.size()});
}

// -1 for anything that is not a digit of the base. Plain range tests rather
// than <cctype>, whose answers depend on the locale and on signed char.
int DigitValue(char c, unsigned base) {
  int value = -1;
  if (c >= '0' && c <= '9') {
    value = c - '0';
  } else if (c >= 'a' && c <= 'f') {
    value = c - 'a' + 10;
  } else if (c >= 'A' && c <= 'F') {
    value = c - 'A' + 10;
  }
  return value < static_cast<int>(base) ? value : -1;
}

}  // namespace

std::int32_t ParseInteger(std::string_view text) {
  std::size_t pos = 0;
  const std::size_t end = text.size();

  while (pos < end && text[pos] == ' ') ++pos;

  bool negative = false;
  if (pos < end && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }

  unsigned base = 10;
  if (pos < end && (text[pos] == '$' || text[pos] == 'x' || text[pos] == 'X')) {
    base = 16;
    ++pos;
  } else if (end - pos >= 2 && text[pos] == '0' && (text[pos + 1] == 'x' || text[pos + 1] == 'X')) {
    base = 16;
    pos += 2;
  }

  if (pos == end) Fail(text);  // nothing, a sign alone or a prefix without digits

  // The largest magnitude either form may reach. Accumulating in 64 bits and
  // stopping as soon as it is passed keeps the sum from ever wrapping, however
  // many digits follow; leading zeros add nothing and so never count.
  const std::uint64_t limit = base == 16 ? 0xFFFFFFFFu : (negative ? 2147483648u : 2147483647u);
  std::uint64_t magnitude = 0;
  for (; pos < end; ++pos) {
    const int digit = DigitValue(text[pos], base);
    if (digit < 0) Fail(text);
    magnitude = magnitude * base + static_cast<std::uint64_t>(digit);
    if (magnitude > limit) Fail(text);
  }

  // Unsigned negation wraps modulo 2^32, and since C++20 the conversion to a
  // signed type is defined as the two's-complement reading of the pattern.
  // That gives "$FFFFFFFF" -1, "-$FFFFFFFF" 1 and "-2147483648" its value.
  auto bits = static_cast<std::uint32_t>(magnitude);
  if (negative) bits = 0u - bits;
  return static_cast<std::int32_t>(bits);
}
