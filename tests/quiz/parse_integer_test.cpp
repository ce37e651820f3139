// SPDX-License-Identifier: MIT
// The conversion of a typed answer: which texts convert, to what, and the
// message of the ones that do not.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace std::string_literals;

#include "platform/core/exceptions.h"
#include "quiz/parse_integer.h"

namespace {

struct Converts {
  std::string text;
  std::int32_t value;
};

void PrintTo(const Converts& c, std::ostream* os) {
  *os << testing::PrintToString(c.text) << " -> " << c.value;
}

class ParseIntegerConverts : public testing::TestWithParam<Converts> {};

TEST_P(ParseIntegerConverts, GivesTheValue) {
  EXPECT_EQ(ParseInteger(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ParseIntegerConverts,
    testing::Values(
        // Decimal, with the blanks, sign and leading zeros that may come before it.
        Converts{"42", 42}, Converts{"   42", 42}, Converts{"+42", 42}, Converts{"0042", 42},
        Converts{"-42", -42}, Converts{"-0", 0}, Converts{"00", 0}, Converts{"0", 0},
        Converts{"  -7", -7}, Converts{"-0000000000002147483648", INT32_MIN},
        // Every hex prefix, either case of the digits, with and without a sign.
        Converts{"$2A", 42}, Converts{"$2a", 42}, Converts{"x2A", 42}, Converts{"X2a", 42},
        Converts{"0x2A", 42}, Converts{"0X2A", 42}, Converts{"+0x2A", 42}, Converts{"-$2A", -42},
        Converts{"x42", 66}, Converts{"0x0", 0}, Converts{"$abcdef", 0xABCDEF},
        // The ends of the range in both notations.
        Converts{"2147483647", INT32_MAX}, Converts{"$7FFFFFFF", INT32_MAX},
        Converts{"-2147483648", INT32_MIN}, Converts{"$80000000", INT32_MIN},
        Converts{"-$80000000", INT32_MIN},
        // Hex is a 32-bit pattern, negated modulo 2^32; leading zeros are not significant.
        Converts{"$FFFFFFFF", -1}, Converts{"$0FFFFFFFF", -1}, Converts{"-$FFFFFFFF", 1},
        Converts{"$000000001", 1}, Converts{"0x00000000FFFFFFFF", -1}, Converts{"-x1", -1}));

class ParseIntegerFails : public testing::TestWithParam<std::string> {};

TEST_P(ParseIntegerFails, RaisesConvertErrorNamingTheText) {
  const std::string& text = GetParam();
  try {
    ParseInteger(text);
    FAIL() << "converted";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'" + text + "' is not a valid integer value");
    // The display tells the quoted text from the sentence by this mark.
    EXPECT_EQ(e.Input(), (TextSpan{1, text.size()}));
    EXPECT_STREQ(e.ClassName(), "EConvertError");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ParseIntegerFails,
    testing::Values(
        // Nothing to convert.
        "", "   ",
        // Signs alone, doubled, or cut off from the number.
        "+", "-", "--5", "+-5", "-+5", "- 5", "+ 5",
        // Prefixes without digits, or in the wrong place.
        "$", "x", "0x", "0X", "-$", "00x10", "0x-5", "$ 2A", "$2G", "0 x5", "$$5", "x0x5",
        // Anything after the number, blanks included; no decimal point, exponent or grouping.
        "42 ", " 42 ", "4 2", "4,2", "4.2", "42.0", "4e1", "6x7", "12a", "42\n",
        // Out of range, never wrapped around.
        "2147483648", "-2147483649", "4294967295", "99999999999999999999", "$100000000",
        "-$100000000", "$FFFFFFFFF",
        // Only U+0020 is a blank: tabs, no-break spaces and other bytes are not skipped.
        "\t42",
        "\xC2\xA0"
        "42",
        "42\xC2\xA0", "\n42",
        "\0"
        "42"s,
        "42\0"s,
        // Non-ASCII digits are not digits, and a full-width letter is not a hex digit.
        "\xD9\xA4"
        "2",
        "$\xEF\xBC\xA1"));

// The message carries the text byte for byte, whatever it holds.
TEST(ParseIntegerMessage, KeepsTheTextExactly) {
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {"", "'' is not a valid integer value"},
      {"42 ", "'42 ' is not a valid integer value"},
      {"  'x'  ", "'  'x'  ' is not a valid integer value"},
      {"\xD0\xBF\xD1\x8F\xD1\x82\xD1\x8C",
       "'\xD0\xBF\xD1\x8F\xD1\x82\xD1\x8C' is not a valid integer value"},
      {"4\0"
       "2"s,
       "'4\0"
       "2' is not a valid integer value"s},
  };
  for (const auto& c : cases) {
    try {
      ParseInteger(c.text);
      ADD_FAILURE() << "converted: " << c.text;
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}

// A view into a longer buffer must be read to its own end and not beyond.
TEST(ParseIntegerView, StopsAtTheEndOfTheView) {
  const std::string buffer = "42 and more";
  EXPECT_EQ(ParseInteger(std::string_view(buffer).substr(0, 2)), 42);
  try {
    ParseInteger(std::string_view(buffer).substr(0, 3));
    FAIL() << "converted";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'42 ' is not a valid integer value");
  }
}

}  // namespace
