// SPDX-License-Identifier: MIT
// ParseInteger against a second, deliberately plain implementation, over a few
// million generated texts: near-miss spellings, numbers at the edges of the
// range in both notations, stray and non-ASCII bytes. The generator's seed is
// fixed, so a failure reproduces and the printed text can go into the tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/exceptions.h"
#include "quiz/parse_integer.h"

namespace {

using namespace std::string_view_literals;

// Peels the text apart with string operations and leaves the arithmetic to a
// length check and std::from_chars, so it shares no logic with the real parser.
std::optional<std::int32_t> ReferenceParse(std::string_view s) {
  const auto start = s.find_first_not_of(' ');
  if (start == std::string_view::npos) return std::nullopt;
  s.remove_prefix(start);

  bool negative = false;
  if (s[0] == '+' || s[0] == '-') {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }

  bool hex = false;
  for (const std::string_view prefix : {"0x"sv, "0X"sv, "$"sv, "x"sv, "X"sv}) {
    if (s.starts_with(prefix)) {
      hex = true;
      s.remove_prefix(prefix.size());
      break;
    }
  }

  if (s.empty()) return std::nullopt;
  if (s.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") != s.npos) {
    return std::nullopt;
  }
  s.remove_prefix(std::min(s.find_first_not_of('0'), s.size()));
  if (s.size() > (hex ? 8u : 10u)) return std::nullopt;
  std::int64_t magnitude = 0;
  std::from_chars(s.data(), s.data() + s.size(), magnitude, hex ? 16 : 10);

  if (!hex) {
    if (magnitude > (negative ? 2147483648 : 2147483647)) return std::nullopt;
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
  }
  // The digits are a 32-bit two's-complement pattern; negating the most
  // negative value gives itself back.
  std::int64_t value = magnitude >= 2147483648 ? magnitude - 4294967296 : magnitude;
  if (negative) value = value == INT32_MIN ? INT32_MIN : -value;
  return static_cast<std::int32_t>(value);
}

// Builds texts into one buffer from a splitmix64 stream, both cheap even
// unoptimised, so that the run time goes into the parsers.
class TextGenerator {
 public:
  explicit TextGenerator(std::uint64_t seed) : state_(seed) {}

  // About half the texts are well formed; the rest carry one flaw each, the
  // kind a pupil or a careless caller would make, or are plain noise.
  const std::string& Next() {
    text_.clear();
    if (Chance(10)) {
      Noise();
      return text_;
    }
    const int flaw = static_cast<int>(Below(10));
    const std::string_view prefix = flaw == 2 ? Pick(kBadPrefixes) : Pick(kPrefixes);
    text_ += flaw == 0 ? Pick(kBadLeads) : Pick(kLeads);
    text_ += flaw == 1 ? Pick(kBadSigns) : Pick(kSigns);
    text_ += prefix;
    // Mostly digits that suit the prefix, sometimes the other kind.
    Digits((prefix.find_first_of("$xX") != prefix.npos) != Chance(15));
    if (flaw == 3) text_ += Pick(kBadTrails);
    if (Chance(10)) Mutate();
    return text_;
  }

 private:
  static constexpr std::string_view kLeads[] = {"", "", " ", "   "};
  static constexpr std::string_view kBadLeads[] = {"\t",   "\xC2\xA0", " \t",         "\n",
                                                   "\x0B", "\r",       "\xE3\x80\x80"};
  static constexpr std::string_view kSigns[] = {"", "", "+", "-"};
  static constexpr std::string_view kBadSigns[] = {"--", "+-", "-+", "- ", "+ ", "++"};
  static constexpr std::string_view kPrefixes[] = {"", "", "", "$", "x", "X", "0x", "0X"};
  static constexpr std::string_view kBadPrefixes[] = {"00x", "$ ", "x$", "$$", "0 x",
                                                      "#",   "h",  "0$", "xx", "0b"};
  static constexpr std::string_view kBadTrails[] = {" ",        "\t", ".", ".0", "e1",  ",5",
                                                    "\xC2\xA0", "g",  "x", "h",  "\0"sv};

  bool Chance(int percent) { return Below(100) < static_cast<std::uint64_t>(percent); }
  std::uint64_t Below(std::uint64_t n) {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return (z ^ (z >> 31)) % n;
  }
  template <std::size_t N>
  std::string_view Pick(const std::string_view (&from)[N]) {
    return from[Below(N)];
  }

  void Digits(bool hex) {
    if (Chance(25)) text_.append(Below(4) + 1, '0');
    if (Chance(40)) {
      // A number at one of the limits, give or take a little.
      static constexpr std::uint64_t kEdges[] = {0,          9,           255,         2147483647,
                                                 2147483648, 4294967295,  4294967296,  999999999,
                                                 1000000000, 10000000000, 68719476735, 68719476736};
      std::int64_t delta = static_cast<std::int64_t>(Below(5)) - 2;
      if (Chance(20)) delta *= static_cast<std::int64_t>(Below(100000));
      const auto value = kEdges[Below(std::size(kEdges))] + static_cast<std::uint64_t>(delta);
      char buffer[32];
      const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, hex ? 16 : 10).ptr;
      if (hex && Chance(50)) {
        std::transform(buffer, end, buffer,
                       [](char c) { return c >= 'a' ? static_cast<char>(c - 'a' + 'A') : c; });
      }
      text_.append(buffer, end);
      return;
    }
    // Digits of any length from none to past the limit, hex in mixed case.
    static constexpr std::string_view kDecimal = "0123456789";
    static constexpr std::string_view kHex = "0123456789abcdefABCDEF";
    const std::string_view alphabet = hex ? kHex : kDecimal;
    const auto length = Below(hex ? 11 : 13);
    for (std::uint64_t i = 0; i < length; ++i) text_ += alphabet[Below(alphabet.size())];
  }

  // One byte inserted, replaced or removed, the byte often outside ASCII.
  void Mutate() {
    const auto at = Below(text_.size() + 1);
    const char byte = Chance(50) ? static_cast<char>(Below(256)) : " +-$xX0aF9"[Below(10)];
    switch (Below(3)) {
      case 0:
        text_.insert(at, 1, byte);
        break;
      case 1:
        if (at < text_.size()) text_[at] = byte;
        break;
      default:
        if (at < text_.size()) text_.erase(at, 1);
        break;
    }
  }

  // Short runs from the characters that matter, plus bytes that never do.
  void Noise() {
    static constexpr std::string_view kAlphabet = " +-$xX0123456789aAfFgG.\t\xC2\xA0\0"sv;
    const auto length = Below(12);
    for (std::uint64_t i = 0; i < length; ++i) text_ += kAlphabet[Below(kAlphabet.size())];
  }

  std::uint64_t state_;
  std::string text_;
};

std::string Escaped(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && c != '\\' && c != '"') {
      out += c;
    } else {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\x%02X", byte);
      out += buffer;
    }
  }
  return out + '"';
}

TEST(ParseIntegerDifferential, AgreesWithReferenceOnGeneratedTexts) {
  constexpr int kTexts = 2'000'000;
  constexpr std::string_view kTail = "' is not a valid integer value";
  TextGenerator generator(0x5EEDF00Du);
  int converted = 0;
  int mismatches = 0;
  for (int i = 0; i < kTexts && mismatches < 10; ++i) {
    const std::string& text = generator.Next();
    const std::optional<std::int32_t> expected = ReferenceParse(text);
    try {
      const std::int32_t actual = ParseInteger(text);
      if (!expected) {
        ++mismatches;
        ADD_FAILURE() << Escaped(text) << ": expected an error, got " << actual;
      } else if (*expected != actual) {
        ++mismatches;
        ADD_FAILURE() << Escaped(text) << ": expected " << *expected << ", got " << actual;
      }
    } catch (const EConvertError& e) {
      const std::string& m = e.Message();
      if (expected) {
        ++mismatches;
        ADD_FAILURE() << Escaped(text) << ": expected " << *expected << ", got an error";
      } else if (m.size() != text.size() + 1 + kTail.size() || m[0] != '\'' ||
                 m.compare(1, text.size(), text) != 0 || !m.ends_with(kTail)) {
        ++mismatches;
        ADD_FAILURE() << Escaped(text) << ": message " << Escaped(m);
      }
    }
    if (expected) ++converted;
  }
  // Guards the generator, not the parser: both outcomes must be well
  // represented, or the agreement proves little.
  EXPECT_GT(converted, kTexts / 4);
  EXPECT_LT(converted, kTexts * 3 / 4);
}

}  // namespace
