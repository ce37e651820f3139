// SPDX-License-Identifier: MIT
// The spelling rules that parser, writer and reader share. The UTF-8 check
// guards every text the window shows, so its edge cases get a table.
#include "platform/streams/form_names.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The accepted and rejected rows fix the identifier rule: ASCII letters, digits and underscore,
// not starting with a digit. Empty text, a blank, a dot, a dash, Cyrillic letters and a trailing
// line break each fail.
TEST(FormNamesTest, Identifiers) {
  for (const char* good : {"A", "_", "alClient", "BitBtn1Click", "RUSSIAN_CHARSET", "x9"}) {
    EXPECT_TRUE(IsFormIdentifier(good)) << good;
  }
  for (const char* bad : {"", "1x", "a b", "a.b", "a-b", "Жук", "a\n"}) {
    EXPECT_FALSE(IsFormIdentifier(bad)) << bad;
  }
}

// A property path is identifiers joined by single dots. Each rejected row breaks that with an
// empty segment at either end, two dots in a row, a segment starting with a digit, or a blank.
TEST(FormNamesTest, PropertyPaths) {
  for (const char* good : {"Left", "Font.Height", "Picture.Data", "A.B.C"}) {
    EXPECT_TRUE(IsFormPropertyPath(good)) << good;
  }
  for (const char* bad : {"", ".", "Font.", ".Font", "Font..Name", "Font.1", "Font Name"}) {
    EXPECT_FALSE(IsFormPropertyPath(bad)) << bad;
  }
}

// firstBad is the byte offset where the first invalid sequence begins.
struct Utf8Case {
  const char* what;
  std::string text;
  std::size_t firstBad;
};

TEST(FormNamesTest, Utf8Validation) {
  // npos marks valid text, so a 0 in a row means the very first byte is wrong.
  const std::size_t ok = std::string_view::npos;
  const Utf8Case cases[] = {
      {"empty", "", ok},
      {"ASCII", "Ok!", ok},
      {"Cyrillic O and yo", "\u041Ek \u0451", ok},
      {"three-byte", "\u20AC", ok},
      {"four-byte, highest code point", "\U0010FFFF", ok},
      {"lone continuation byte", "a\x80", 1},
      {"lead byte at the end", "ab\xD0", 2},
      {"three-byte cut short", "\xE2\x82", 0},
      {"lead byte before ASCII", "\xD0x", 0},
      {"overlong slash", "\xC0\xAF", 0},
      {"overlong three-byte", "\xE0\x80\xAF", 0},
      {"overlong four-byte", "\xF0\x80\x80\xAF", 0},
      {"surrogate", "x\xED\xA0\x80", 1},
      {"above U+10FFFF", "\xF4\x90\x80\x80", 0},
      {"byte F8", "\xF8\x88\x80\x80\x80", 0},
      {"byte FF", "\xFF", 0},
  };
  // A cut-short or overlong sequence is reported at its lead byte, not where decoding notices the
  // fault. For example, "lead byte before ASCII" expects 0 even though the "x" at offset 1 is what
  // breaks it.
  for (const Utf8Case& c : cases) EXPECT_EQ(FindInvalidUtf8(c.text), c.firstBad) << c.what;
}

}  // namespace
