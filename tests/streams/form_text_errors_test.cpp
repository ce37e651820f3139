// SPDX-License-Identifier: MIT
// A faulty text source must stop the packer with the line and what was
// expected there, and must never yield a half-built tree.
#include <gtest/gtest.h>

#include <string>

#include "platform/streams/form_text_parser.h"

namespace {

struct ErrorCase {
  const char* what;
  std::string source;
  std::string message;
};

// Names the case in test listings.
void PrintTo(const ErrorCase& c, std::ostream* out) { *out << c.what; }

// Only EParserError is caught, so a row that throws another type fails the test instead of
// matching. A null loader means no picture file can be loaded.
std::string MessageOf(const std::string& source, const FormFileLoader& loader = nullptr) {
  try {
    ParseFormText(source, loader);
  } catch (const EParserError& error) {
    return error.Message();
  }
  return "(no error)";
}

class ParseErrorTest : public testing::TestWithParam<ErrorCase> {};

TEST_P(ParseErrorTest, NamesTheLineAndWhatWasExpected) {
  EXPECT_EQ(MessageOf(GetParam().source), GetParam().message) << GetParam().what;
}

// 256 characters, one more than the 255 a name may have.
const std::string kLongName(256, 'n');

INSTANTIATE_TEST_SUITE_P(
    Syntax, ParseErrorTest,
    testing::Values(
        ErrorCase{"empty text", "", "Line 1: expected \"object\", found the end of the text"},
        ErrorCase{"only a comment", "# nothing\n",
                  "Line 2: expected \"object\", found the end of the text"},
        ErrorCase{"missing colon", "object A TA\nend\n",
                  "Line 1: expected \":\" after the object name, found \"TA\""},
        ErrorCase{"dotted object name", "object A.B: TA\nend\n",
                  "Line 1: expected an object name, found \"A.B\""},
        ErrorCase{"keyword as class name", "object A: end\n",
                  "Line 1: expected a class name, found \"end\""},
        ErrorCase{"missing equals sign", "object A: TA\n  Left 5\nend\n",
                  "Line 2: expected \"=\" after Left, found integer 5"},
        ErrorCase{"missing value must not swallow end", "object A: TA\n  Left =\nend\n",
                  "Line 3: expected a value, found \"end\""},
        ErrorCase{"symbol as value", "object A: TA\n  Left = =\nend\n",
                  "Line 2: expected a value, found \"=\""},
        ErrorCase{"dotted identifier value", "object A: TA\n  Color = cl.Red\nend\n",
                  "Line 2: expected a value, found \"cl.Red\""},
        ErrorCase{"missing end", "object A: TA\n  Left = 1\n",
                  "Line 3: expected a property, \"object\" or \"end\" of A, found the end of "
                  "the text"},
        ErrorCase{"text after the root", "object A: TA\nend\n\nobject B: TB\nend\n",
                  "Line 4: expected the end of the text after the root object, found "
                  "\"object\""},
        ErrorCase{"property after a child", "object A: TA\n  object B: TB\n  end\n  Top = 1\nend\n",
                  "Line 4: property Top of A comes after a child object"},
        ErrorCase{"stray string", "object A: TA\n  Caption = \"a\" \"b\"\nend\n",
                  "Line 2: expected a property, \"object\" or \"end\" of A, found a string"},
        ErrorCase{"unterminated string", "object A: TA\n  Caption = \"abc\nend\n",
                  "Line 2: unterminated string"},
        ErrorCase{"backslash at the end of the line", "object A: TA\n  Caption = \"abc\\\nend\n",
                  "Line 2: unterminated string"},
        ErrorCase{"unknown escape", "object A: TA\n  Caption = \"\\q\"\nend\n",
                  "Line 2: unknown escape \"\\q\""},
        ErrorCase{"short \\u escape", "object A: TA\n  Caption = \"\\u41\"\nend\n",
                  "Line 2: expected four hex digits after \\u"},
        ErrorCase{"surrogate \\u escape", "object A: TA\n  Caption = \"\\uD800\"\nend\n",
                  "Line 2: \\u escape of a code point that cannot stand alone"},
        ErrorCase{"raw control character", "object A: TA\n  Caption = \"a\x01\"\nend\n",
                  "Line 2: control character in a string; write it as an escape"},
        ErrorCase{"integer too large", "object A: TA\n  Left = 2147483648\nend\n",
                  "Line 2: integer out of the 32-bit range"},
        ErrorCase{"integer too small", "object A: TA\n  Left = -2147483649\nend\n",
                  "Line 2: integer out of the 32-bit range"},
        ErrorCase{"very long number", "object A: TA\n  Left = 99999999999999999999999\nend\n",
                  "Line 2: integer out of the 32-bit range"},
        ErrorCase{"digits run into letters", "object A: TA\n  Left = 12px\nend\n",
                  "Line 2: malformed number"},
        ErrorCase{"fraction", "object A: TA\n  Left = 1.5\nend\n", "Line 2: malformed number"},
        ErrorCase{"dangling dot in a path", "object A: TA\n  Font. = 1\nend\n",
                  "Line 2: expected a name after \".\""},
        ErrorCase{"unexpected character", "object A: TA\n  Left = @\nend\n",
                  "Line 2: unexpected character \"@\""},
        ErrorCase{"unexpected Cyrillic outside a string", "object A: TA\n  Ж = 1\nend\n",
                  "Line 2: unexpected character \"Ж\""},
        ErrorCase{"set without comma", "object A: TA\n  S = [a b]\nend\n",
                  "Line 2: expected \",\" or \"]\", found \"b\""},
        ErrorCase{"set with trailing comma", "object A: TA\n  S = [a,]\nend\n",
                  "Line 2: expected a set member, found \"]\""},
        ErrorCase{"unclosed set", "object A: TA\n  S = [a\nend\n",
                  "Line 3: expected \",\" or \"]\", found \"end\""},
        ErrorCase{"string list with a number",
                  "object A: TA\n  L = (\n    \"a\"\n    1\n  )\nend\n",
                  "Line 4: expected a string or \")\", found integer 1"},
        ErrorCase{"picture class name unquoted", "object A: TA\n  P = picture TJPEGImage\nend\n",
                  "Line 2: expected the picture class name in quotes, found \"TJPEGImage\""},
        ErrorCase{"picture without file", "object A: TA\n  P = picture \"TJPEGImage\"\nend\n",
                  "Line 3: expected file \"<path>\" after the picture class name, found "
                  "\"end\""},
        ErrorCase{"picture file unquoted",
                  "object A: TA\n  P = picture \"TJPEGImage\" file x\nend\n",
                  "Line 2: expected the picture file's path in quotes, found \"x\""},
        ErrorCase{"picture file with nothing to load it",
                  "object A: TA\n  P = picture \"TJPEGImage\" file \"a.jpg\"\nend\n",
                  "Line 2: picture files cannot be loaded here: \"a.jpg\""},
        ErrorCase{"name longer than a stream can carry",
                  "object A: TA\n  " + kLongName + " = 1\nend\n",
                  "Line 2: name longer than 255 characters"},
        ErrorCase{"invalid UTF-8 on line 3",
                  "object A: TA\n  Left = 1\n  Caption = \"\xC0\xAF\"\nend\n",
                  "Line 3: the text is not valid UTF-8"}));

TEST(ParseErrorLinesTest, CountLinesOfCommentsAndStringLists) {
  const std::string source =
      "// header\n"
      "object A: TA\n"
      "  Items.Strings = (\n"
      "    \"a\" # one\n"
      "    \"b\"\n"
      "  )\n"
      "\n"
      "  Left = ]\n"
      "end\n";
  EXPECT_EQ(MessageOf(source), "Line 8: expected a value, found \"]\"");
}

TEST(ParseErrorLinesTest, NestingBeyondTheStreamLimitIsRefused) {
  std::string source;
  // Sixty-five openings with no "end". The 65th exceeds the 64-level limit, so that error is
  // raised before the missing ends are reached.
  for (int i = 1; i <= 65; ++i) source += "object O" + std::to_string(i) + ": T\n";
  EXPECT_EQ(MessageOf(source), "Line 65: objects nested more than 64 deep");
}

TEST(PictureDirectiveErrorTest, NamesTheLineOfTheDirective) {
  // The loader's error is wrapped as "cannot load" with the path as written and the directive's
  // line.
  const FormFileLoader failing = [](const std::string&) -> std::vector<std::uint8_t> {
    throw EStreamError("cannot open pictures/a.jpg: No such file or directory");
  };
  const FormFileLoader throwsStd = [](const std::string&) -> std::vector<std::uint8_t> {
    // A plain std::runtime_error is wrapped the same way, so MessageOf still receives an
    // EParserError.
    throw std::runtime_error("disk on fire");
  };
  const FormFileLoader fine = [](const std::string&) { return std::vector<std::uint8_t>{1, 2}; };
  const std::string head = "object A: TA\n  Left = 1\n  Picture.Data = picture ";

  EXPECT_EQ(MessageOf(head + "\"TJPEGImage\" file \"a.jpg\"\nend\n", failing),
            "Line 3: cannot load \"a.jpg\": cannot open pictures/a.jpg: No such file or "
            "directory");
  EXPECT_EQ(MessageOf(head + "\"TJPEGImage\" file \"a.jpg\"\nend\n", throwsStd),
            "Line 3: cannot load \"a.jpg\": disk on fire");
  // An empty file path is refused even though the loader would succeed.
  EXPECT_EQ(MessageOf(head + "\"TJPEGImage\" file \"\"\nend\n", fine),
            "Line 3: empty picture file path");
  // 64 characters, one past the 63-character limit. The next row shows that a blank fails the same
  // check.
  EXPECT_EQ(MessageOf(head + "\"" + std::string(64, 'T') + "\" file \"a.jpg\"\nend\n", fine),
            "Line 3: Picture class name \"" + std::string(64, 'T') +
                "\" must be an identifier of at most 63 characters");
  EXPECT_EQ(MessageOf(head + "\"T JPEG\" file \"a.jpg\"\nend\n", fine),
            "Line 3: Picture class name \"T JPEG\" must be an identifier of at most 63 "
            "characters");
}

}  // namespace
