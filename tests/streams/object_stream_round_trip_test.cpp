// SPDX-License-Identifier: MIT
// What the packer writes, the start-up reader must give back unchanged, and
// the bytes must keep the layout the picture machinery relies on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/exceptions.h"
#include "platform/streams/object_stream_reader.h"
#include "platform/streams/object_stream_writer.h"
#include "tests/streams/form_printers.h"

namespace {

std::vector<std::uint8_t> Pattern(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
  return bytes;
}

// A tree with every kind of value and the awkward cases of each.
FormObject AwkwardTree() {
  return FormObject{
      "TForm1",
      "Form1",
      {
          {"Left", std::int32_t{203}},
          {"Font.Height", std::int32_t{-26}},
          {"Tag", std::int32_t{-2147483647 - 1}},
          {"Caption", FormString{"Дорвелик"}},
          {"Hint", FormString{""}},
          {"Align", FormIdent{"alClient"}},
          {"OldCreateOrder", false},
          {"Visible", true},
          {"Font.Style", FormSet{{"fsBold", "fsItalic"}}},
          {"Anchors", FormSet{}},
      },
      {
          {"TBitBtn", "BitBtn2", {{"Caption", FormString{"\u041Ek!"}}}, {}},
          {"TListBox",
           "ListBox1",
           {{"Items.Strings",
             FormStringList{{"Инструкция", "1). Для начала работы нажмите кнопку \"Начать\"",
                             "2). Щёлкните в белом окошке и введите ответ", ""}}},
            {"Tag.Items", FormStringList{}}},
           {}},
          {"TImage",
           "Image1",
           {{"Picture.Data", FormBinary{Pattern(5000)}}, {"Empty.Data", FormBinary{}}},
           {{"TPanel", "", {}, {{"TLabel", "Deep", {{"Left", std::int32_t{1}}}, {}}}}}},
      }};
}

TEST(ObjectStreamRoundTripTest, GivesBackTheSameTree) {
  const FormObject tree = AwkwardTree();
  EXPECT_EQ(ReadFormStream(WriteFormStream(tree)), tree);
}

TEST(ObjectStreamRoundTripTest, ChildlessObjectWithoutProperties) {
  const FormObject tree{"TForm", "", {}, {}};
  EXPECT_EQ(ReadFormStream(WriteFormStream(tree)), tree);
}

// Pins the layout, so that a change to the writer cannot silently break
// descriptions already embedded, nor slip past a reader changed to match.
TEST(ObjectStreamLayoutTest, SmallTreeHasTheDocumentedBytes) {
  const FormObject tree{"TF",
                        "F",
                        {{"I", std::int32_t{-2}},
                         {"S", FormString{"ё"}},
                         {"N", FormIdent{"x"}},
                         {"B", false},
                         {"T", true},
                         {"E", FormSet{{"a"}}},
                         {"L", FormStringList{{"q"}}},
                         {"D", FormBinary{{0xAB}}}},
                        {{"TC", "C", {}, {}}}};
  // clang-format off
  const std::vector<std::uint8_t> expected = {
      'D', 'R', 'V', '1',                                  // signature
      2, 'T', 'F', 1, 'F',                                 // class, name
      1, 'I', 0x01, 0xFE, 0xFF, 0xFF, 0xFF,                // integer -2
      1, 'S', 0x02, 2, 0, 0, 0, 0xD1, 0x91,                // string "ё"
      1, 'N', 0x03, 1, 'x',                                // identifier
      1, 'B', 0x04,                                        // False
      1, 'T', 0x05,                                        // True
      1, 'E', 0x06, 1, 'a', 0,                             // set [a]
      1, 'L', 0x07, 1, 0, 0, 0, 1, 0, 0, 0, 'q',           // string list ("q")
      1, 'D', 0x0A, 1, 0, 0, 0, 0xAB,                      // binary
      0,                                                   // end of properties
      2, 'T', 'C', 1, 'C', 0, 0,                           // child without anything
      0,                                                   // end of children
  };
  // clang-format on
  EXPECT_EQ(WriteFormStream(tree), expected);
}

struct UnwritableCase {
  const char* what;
  FormObject tree;
  std::string message;
};

// Names the case in test listings.
void PrintTo(const UnwritableCase& c, std::ostream* out) { *out << c.what; }

class UnwritableTreeTest : public testing::TestWithParam<UnwritableCase> {};

// The packer must fail at build time rather than embed what start-up refuses.
TEST_P(UnwritableTreeTest, IsRefusedBeforeWriting) {
  try {
    WriteFormStream(GetParam().tree);
    ADD_FAILURE() << GetParam().what << ": written";
  } catch (const EStreamError& error) {
    EXPECT_EQ(error.Message(), GetParam().message) << GetParam().what;
  }
}

FormObject WithProperty(FormProperty property) { return {"TA", "A", {std::move(property)}, {}}; }

FormObject Nested(int depth) {
  FormObject object{"T", "O" + std::to_string(depth), {}, {}};
  while (--depth > 0) object = FormObject{"T", "O" + std::to_string(depth), {}, {object}};
  return object;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnwritableTreeTest,
    testing::Values(
        UnwritableCase{"empty class name",
                       {"", "A", {}, {}},
                       "Cannot write A: class name \"\" is not an identifier"},
        UnwritableCase{"class name with a blank",
                       {"T A", "A", {}, {}},
                       "Cannot write A: class name \"T A\" is not an identifier"},
        UnwritableCase{"object name with a dot",
                       {"TA", "A.B", {}, {}},
                       "Cannot write A.B: object name \"A.B\" is not an identifier"},
        UnwritableCase{"property path with two dots", WithProperty({"Font..Name", true}),
                       "Cannot write A: property name \"Font..Name\" is not a dotted "
                       "identifier"},
        UnwritableCase{"name too long for its byte", WithProperty({std::string(256, 'p'), true}),
                       "Cannot write A: property name longer than 255 bytes"},
        UnwritableCase{"string not UTF-8", WithProperty({"Caption", FormString{"\xFF"}}),
                       "Cannot write A.Caption: text is not valid UTF-8"},
        UnwritableCase{"list item not UTF-8",
                       WithProperty({"Items.Strings", FormStringList{{"ok", "\xD0"}}}),
                       "Cannot write A.Items.Strings: text is not valid UTF-8"},
        UnwritableCase{"identifier value with a blank", WithProperty({"Align", FormIdent{"al C"}}),
                       "Cannot write A.Align: \"al C\" is not an identifier"},
        UnwritableCase{"empty set member", WithProperty({"Anchors", FormSet{{"akLeft", ""}}}),
                       "Cannot write A.Anchors: \"\" is not an identifier"},
        UnwritableCase{"too deep", Nested(65),
                       "Cannot write O65: objects nested more than 64 deep"}));

TEST(ObjectStreamRoundTripTest, DeepestAllowedNestingReadsBack) {
  const FormObject tree = Nested(64);
  EXPECT_EQ(ReadFormStream(WriteFormStream(tree)), tree);
}

}  // namespace
