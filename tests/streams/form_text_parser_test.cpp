// SPDX-License-Identifier: MIT
// The text source becomes the tree the window is built from: every kind of
// value, the object structure, and the picture directive's use of the loader.
#include "platform/streams/form_text_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/streams/picture_payload.h"
#include "tests/streams/form_printers.h"

namespace {

// Copies each character as a byte, so high bytes written in a literal pass through unchanged.
std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Parses "object A: TA <source> end" and gives its only property's value.
FormValue ParseSingleValue(const std::string& value, const FormFileLoader& loader = nullptr) {
  // Wraps the value as the only property of a minimal object.
  const FormObject object = ParseFormText("object A: TA\n  P = " + value + "\nend\n", loader);
  EXPECT_EQ(object.properties.size(), 1u);
  // When the count is wrong, the EXPECT above records the failure and an empty FormValue is
  // returned, so the caller never indexes an empty list.
  return object.properties.empty() ? FormValue{} : object.properties[0].value;
}

struct ValueCase {
  const char* what;
  std::string source;
  FormValue expected;
};

// Names the case in test listings.
void PrintTo(const ValueCase& c, std::ostream* out) { *out << c.what; }

class ParseValueTest : public testing::TestWithParam<ValueCase> {};

TEST_P(ParseValueTest, GivesTheValue) {
  EXPECT_EQ(ParseSingleValue(GetParam().source), GetParam().expected) << GetParam().what;
}

// The smallest integer is written as -2147483647 - 1 because 2147483648 alone does not fit in an
// int. An empty picture class gives a one-byte binary holding 0.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, ParseValueTest,
    testing::Values(
        ValueCase{"integer", "203", std::int32_t{203}}, ValueCase{"zero", "0", std::int32_t{0}},
        ValueCase{"negative integer", "-26", std::int32_t{-26}},
        ValueCase{"smallest integer", "-2147483648", std::int32_t{-2147483647 - 1}},
        ValueCase{"largest integer", "2147483647", std::int32_t{2147483647}},
        ValueCase{"Cyrillic string", "\"Дорвелик\"", FormString{"Дорвелик"}},
        ValueCase{"empty string", "\"\"", FormString{""}},
        ValueCase{"blanks kept", "\"  <<Дорвелик>>  \"", FormString{"  <<Дорвелик>>  "}},
        ValueCase{"escaped quotes and backslash", R"("кнопку \"Начать\" \\ ")",
                  FormString{"кнопку \"Начать\" \\ "}},
        ValueCase{"escaped line break and tab", R"("a\nb\tc")", FormString{"a\nb\tc"}},
        ValueCase{"\\u escape gives the Cyrillic O", R"("\u041Ek!")", FormString{"Оk!"}},
        ValueCase{"comment marks inside a string", "\"# not // a comment\"",
                  FormString{"# not // a comment"}},
        ValueCase{"identifier", "alClient", FormIdent{"alClient"}},
        ValueCase{"identifier with digits", "BitBtn1Click", FormIdent{"BitBtn1Click"}},
        ValueCase{"True", "True", true}, ValueCase{"False", "False", false},
        ValueCase{"true in lower case is an identifier", "true", FormIdent{"true"}},
        ValueCase{"set", "[akLeft, akTop, akBottom]", FormSet{{"akLeft", "akTop", "akBottom"}}},
        ValueCase{"set of one", "[fsBold]", FormSet{{"fsBold"}}},
        ValueCase{"empty set", "[]", FormSet{}},
        ValueCase{"set over lines", "[\n fsBold,\n fsItalic\n]", FormSet{{"fsBold", "fsItalic"}}},
        ValueCase{"string list", "(\n \"Инструкция\"\n \"2). Щёлкните\"\n)",
                  FormStringList{{"Инструкция", "2). Щёлкните"}}},
        ValueCase{"string list on one line", "(\"a\" \"\" \"b\")", FormStringList{{"a", "", "b"}}},
        ValueCase{"empty string list", "()", FormStringList{}},
        ValueCase{"no picture", "picture \"\"", FormBinary{{0}}}));

TEST(ParseFormTextTest, BuildsTheObjectTree) {
  const char* source = R"(# the window
object Form1: TForm1
  Left = 203
  Font.Height = -26   // a dotted path
  object Label1: TLabel
    Caption = "="
  end
  object Panel1: TPanel
    object Edit1: TEdit
      Enabled = False
    end
  end
end
)";
  // Aggregate order is class name, name, properties, children. The dotted path stays one name, and
  // the "//" comment after -26 is skipped.
  const FormObject expected{
      "TForm1",
      "Form1",
      {{"Left", std::int32_t{203}}, {"Font.Height", std::int32_t{-26}}},
      {
          {"TLabel", "Label1", {{"Caption", FormString{"="}}}, {}},
          {"TPanel", "Panel1", {}, {{"TEdit", "Edit1", {{"Enabled", false}}, {}}}},
      }};
  EXPECT_EQ(ParseFormText(source), expected);
}

// The byte order mark is dropped and CR LF is accepted both between properties and inside a string
// list.
TEST(ParseFormTextTest, AcceptsWindowsLineEndingsAndAByteOrderMark) {
  const FormObject object = ParseFormText(
      "\xEF\xBB\xBFobject A: TA\r\n  Caption = \"б\"\r\n  Items.Strings = (\r\n"
      "    \"x\"\r\n  )\r\nend\r\n");
  const FormObject expected{
      "TA", "A", {{"Caption", FormString{"б"}}, {"Items.Strings", FormStringList{{"x"}}}}, {}};
  EXPECT_EQ(object, expected);
}

TEST(ParseFormTextTest, PictureDirectiveLoadsTheNamedFileIntoAPayload) {
  std::vector<std::string> requested;
  // Records every path requested, to show the loader gets the path exactly as written in the
  // directive.
  const FormFileLoader loader = [&](const std::string& path) {
    requested.push_back(path);
    return Bytes("\xFF\xD8 jpeg \xFF\xD9");
  };
  const FormValue value =
      ParseSingleValue("picture \"TJPEGImage\" file \"pictures/background.jpg\"", loader);
  EXPECT_EQ(requested, std::vector<std::string>{"pictures/background.jpg"});
  EXPECT_EQ(
      value,
      FormValue(FormBinary{MakePicturePayload("TJPEGImage", Bytes("\xFF\xD8 jpeg \xFF\xD9"))}));
}

// An empty class name means no picture, so the loader must not be called at all.
TEST(ParseFormTextTest, EmptyPictureClassNeedsNoLoader) {
  int calls = 0;
  const FormFileLoader loader = [&](const std::string&) {
    ++calls;
    return std::vector<std::uint8_t>{};
  };
  EXPECT_EQ(ParseSingleValue("picture \"\"", loader), FormValue(FormBinary{{0}}));
  EXPECT_EQ(calls, 0);
}

TEST(ParseFormTextTest, NestsAsDeepAsTheStreamAllows) {
  std::string source;
  // 64 levels is the deepest the parser accepts; the errors file shows that 65 is refused.
  for (int i = 1; i <= 64; ++i) source += "object O" + std::to_string(i) + ": T\n";
  for (int i = 1; i <= 64; ++i) source += "end\n";
  const FormObject* object = nullptr;
  const FormObject root = ParseFormText(source);
  int depth = 1;
  // depth starts at 1 for the root and grows with each first-child step, stopping at the leaf.
  for (object = &root; !object->children.empty(); object = &object->children[0]) ++depth;
  EXPECT_EQ(depth, 64);
  EXPECT_EQ(object->name, "O64");
}

}  // namespace
