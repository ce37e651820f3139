// SPDX-License-Identifier: MIT
// The error box's text: the message, with "." appended when its last
// character comes after "." in code order.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/shell/error_box.h"

namespace {

struct TextCase {
  std::string_view message;
  std::string_view text;
};

using namespace std::string_view_literals;

const TextCase kTextCases[] = {
    {"", ""},
    {".", "."},
    {"Done.", "Done."},
    // Everything before "." in code order keeps the message as it is.
    {"a\0"sv, "a\0"sv},
    {"tab\t", "tab\t"},
    {"line\n", "line\n"},
    {"cr\r", "cr\r"},
    {"\x1f", "\x1f"},
    {"blank ", "blank "},
    {"bang!", "bang!"},
    {"say \"hi\"", "say \"hi\""},
    {"#", "#"},
    {"cost $", "cost $"},
    {"50%", "50%"},
    {"A &", "A &"},
    {"'abc'", "'abc'"},
    {"(", "("},
    {"(see above)", "(see above)"},
    {"*", "*"},
    {"1+", "1+"},
    {"a, b,", "a, b,"},
    {"-", "-"},
    {"range 1-", "range 1-"},
    // Everything after it gets the ".".
    {"path/", "path/."},
    {"error 0", "error 0."},
    {"error 9", "error 9."},
    {"Note:", "Note:."},
    {"a;", "a;."},
    {"<b>", "<b>."},
    {"=", "=."},
    {"Really?", "Really?."},
    {"@", "@."},
    {"Out of memory", "Out of memory."},
    {"Z", "Z."},
    {"[x]", "[x]."},
    {"a\\", "a\\."},
    {"_", "_."},
    {"`", "`."},
    {"x", "x."},
    {"{x}", "{x}."},
    {"|", "|."},
    {"~", "~."},
    {"\x7f", "\x7f."},
    // Beyond ASCII, whatever the character: letters, punctuation, a
    // no-break space, a four-byte character.
    {"Ошибка", "Ошибка."},
    {"ж", "ж."},
    {"Wait…", "Wait…."},
    {"«x»", "«x»."},
    {"x\u00a0", "x\u00a0."},
    {"\U0001F600", "\U0001F600."},
    // The conversion errors the drill raises.
    {"'abc' is not a valid integer value", "'abc' is not a valid integer value."},
    {"'' is not a valid integer value", "'' is not a valid integer value."},
    {"'4 2' is not a valid integer value", "'4 2' is not a valid integer value."},
};

TEST(ErrorBoxText, AppendsDotByTheClassOfTheLastCharacter) {
  for (const auto& c : kTextCases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.message)));
    EXPECT_EQ(ErrorBoxText(c.message), c.text);
  }
}

// Every ASCII character as the last one: the control characters and the
// fifteen characters from blank to "." get nothing, all others get ".".
TEST(ErrorBoxText, EveryAsciiLastCharacter) {
  constexpr std::string_view kKeepAsIs = " !\"#$%&'()*+,-.";
  for (int code = 0; code < 0x80; ++code) {
    const std::string message = std::string("msg") + static_cast<char>(code);
    const bool keep = code < 0x20 || kKeepAsIs.find(static_cast<char>(code)) != kKeepAsIs.npos;
    SCOPED_TRACE(code);
    EXPECT_EQ(ErrorBoxText(message), keep ? message : message + ".");
  }
}

}  // namespace
