// SPDX-License-Identifier: MIT
// libFuzzer target for ParseInteger. Every input must either raise the
// conversion error naming the text exactly, or give a value that agrees with
// the text in both notations; anything else aborts and becomes a crash.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/exceptions.h"
#include "platform/core/sysutils.h"
#include "quiz/parse_integer.h"

namespace {

void Require(bool condition, const char* what, std::string_view text) {
  if (condition) return;
  std::fprintf(stderr, "ParseInteger: %s for a text of %zu bytes\n", what, text.size());
  std::abort();
}

bool Converts(std::string_view text, std::int32_t& value) {
  try {
    value = ParseInteger(text);
    return true;
  } catch (const EConvertError&) {
    return false;
  }
}

// What a converted text must say, worked out from its parts by plain string
// operations: the digits without leading zeros and the sign as written.
void CheckAgainstText(std::string_view text, std::int32_t value) {
  text.remove_prefix(text.find_first_not_of(' '));
  const bool negative = text.front() == '-';
  if (text.front() == '+' || negative) text.remove_prefix(1);

  bool hex = true;
  if (text.starts_with("0x") || text.starts_with("0X")) {
    text.remove_prefix(2);
  } else if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) {
    text.remove_prefix(1);
  } else {
    hex = false;
  }
  const auto significant = text.find_first_not_of('0');
  const std::string_view digits =
      significant == std::string_view::npos ? "0" : text.substr(significant);

  if (!hex) {
    // "-0" is plain 0; otherwise the decimal text of the value is the sign and digits.
    const std::string expected = (negative && digits != "0" ? "-" : "") + std::string(digits);
    Require(IntToStr(value) == expected, "decimal value differs from its digits", text);
    return;
  }
  Require(digits.size() <= 8, "more than eight significant hex digits", text);
  const auto pattern =
      static_cast<std::uint32_t>(std::strtoul(std::string(digits).c_str(), nullptr, 16));
  const auto expected = negative ? 0u - pattern : pattern;
  Require(static_cast<std::uint32_t>(value) == expected, "hex value differs from its digits", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::int32_t value = 0;
  try {
    value = ParseInteger(text);
  } catch (const EConvertError& e) {
    Require(e.Message() == "'" + std::string(text) + "' is not a valid integer value",
            "wrong message", text);
    return 0;
  }

  // Only these bytes can make up a text that converts, and it ends in a digit.
  Require(!text.empty(), "accepted the empty text", text);
  Require(text.find_first_not_of(" +-$xX0123456789abcdefABCDEF") == std::string_view::npos,
          "accepted a byte outside the syntax", text);
  Require(std::string_view("0123456789abcdefABCDEF").find(text.back()) != std::string_view::npos,
          "accepted a text that does not end in a digit", text);
  CheckAgainstText(text, value);

  // Both notations of the value read back as the value.
  std::int32_t again = 0;
  Require(Converts(IntToStr(value), again) && again == value, "decimal text does not round-trip",
          text);
  char hex[16];
  std::snprintf(hex, sizeof hex, "$%08X", static_cast<unsigned>(value));
  Require(Converts(hex, again) && again == value, "hex text does not round-trip", text);

  // Blanks count in front and nowhere else.
  Require(Converts(" " + std::string(text), again) && again == value, "leading blank refused",
          text);
  Require(!Converts(std::string(text) + " ", again), "trailing blank accepted", text);
  return 0;
}
