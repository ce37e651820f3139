// SPDX-License-Identifier: MIT
// The description reader refuses a damaged window description with
// EReadError naming where the damage is. Each row starts from the real
// description, changes one thing, and reads the result into a fresh TForm1.
#include <QFile>
#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "description_tree.h"
#include "drill_window_fixture.h"
#include "platform/core/exceptions.h"
#include "platform/forms/form_reader.h"
#include "platform/streams/object_stream_writer.h"

namespace {

// Accepts the two error classes a refused description may raise: EClassNotFound for a class name
// the reader cannot create, as in the UnknownClass row, and EReadError for everything else.
// TreeDamageTest uses it as a second guard next to the exact class comparison.
bool IsReadError(const std::string& errorClass) {
  return errorClass == "EReadError" || errorClass == "EClassNotFound";
}

// The baseline the rows start from is the description the program carries.
TEST_F(DrillWindowTest, TheRealDescriptionIsTheEmbeddedOneAndReadsCleanly) {
  // Every damage row starts from RealTree(), so its serialization must match the embedded resource
  // byte for byte. Otherwise a row could pass against a description the program never reads.
  const Bytes written = WriteFormStream(RealTree());
  QFile resource(QString::fromStdString(FormResourcePath("TForm1")));
  // ASSERT rather than EXPECT, so an unopened resource ends the test instead of comparing an empty
  // array against the written bytes.
  ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
  const QByteArray embedded = resource.readAll();
  EXPECT_EQ(Bytes(embedded.begin(), embedded.end()), written);

  // An empty errorClass means the read finished without an exception. The message is streamed only
  // to show what went wrong when it did not.
  const Outcome outcome = ReadIntoFreshForm(written);
  EXPECT_EQ(outcome.errorClass, "") << outcome.message;
}

// One refusal case. The damage callback edits the tree in place, and errorClass and message must
// match the outcome exactly. The name becomes the test's suffix, so it must be unique within the
// table.
struct TreeDamage {
  const char* name;
  std::function<void(FormObject&)> damage;
  const char* errorClass;
  const char* message;
};

const char* const kInvalidValue = "Invalid property value";

const TreeDamage kTreeDamage[] = {
    // A class the layer does not have.
    {"UnknownClass", [](FormObject& f) { Child(f, "Label1").className = "TButton"; },
     "EClassNotFound", "Class TButton not found"},
    // A setting nobody knows.
    {"UnknownPropertyOfALabel", [](FormObject& f) { Set(Child(f, "Label1"), "Frobnicate", 1); },
     "EReadError", "Error reading Label1.Frobnicate: Property Frobnicate does not exist"},
    {"UnknownPropertyOfTheWindow", [](FormObject& f) { Set(f, "Frobnicate", true); }, "EReadError",
     "Error reading Form1.Frobnicate: Property Frobnicate does not exist"},
    {"UnknownFontPart", [](FormObject& f) { Set(Child(f, "Label7"), "Font.Weight", 700); },
     "EReadError", "Error reading Label7.Font.Weight: Property Font.Weight does not exist"},
    {"ButtonCaptionOnAList",
     [](FormObject& f) { Set(Child(f, "ListBox1"), "Caption", FormString{"x"}); }, "EReadError",
     "Error reading ListBox1.Caption: Property Caption does not exist"},
    // An identifier outside its list.
    {"AlignAlMiddle",
     [](FormObject& f) { Set(Child(f, "Image1"), "Align", FormIdent{"alMiddle"}); }, "EReadError",
     "Error reading Image1.Align: Invalid property value"},
    {"CharsetKlingon",
     [](FormObject& f) { Set(Child(f, "Label2"), "Font.Charset", FormIdent{"KLINGON_CHARSET"}); },
     "EReadError", "Error reading Label2.Font.Charset: Invalid property value"},
    {"FontColourPlaid",
     [](FormObject& f) { Set(Child(f, "Label4"), "Font.Color", FormIdent{"clPlaid"}); },
     "EReadError", "Error reading Label4.Font.Color: Invalid property value"},
    {"WindowColourPlaid", [](FormObject& f) { Set(f, "Color", FormIdent{"clPlaid"}); },
     "EReadError", "Error reading Form1.Color: Invalid property value"},
    {"WindowStateHuge", [](FormObject& f) { Set(f, "WindowState", FormIdent{"wsHuge"}); },
     "EReadError", "Error reading Form1.WindowState: Invalid property value"},
    {"AlignmentJustify",
     [](FormObject& f) { Set(Child(f, "Label1"), "Alignment", FormIdent{"taJustify"}); },
     "EReadError", "Error reading Label1.Alignment: Invalid property value"},
    {"FontStyleShiny",
     [](FormObject& f) {
       // One valid member next to one unknown member is enough to refuse the whole set.
       Set(Child(f, "Label5"), "Font.Style", FormSet{{"fsItalic", "fsShiny"}});
     },
     "EReadError", "Error reading Label5.Font.Style: Invalid property value"},
    {"AnchorMiddle",
     [](FormObject& f) {
       // As with Font.Style, a single unknown anchor refuses the set even though akLeft is valid.
       Set(Child(f, "Edit1"), "Anchors", FormSet{{"akLeft", "akMiddle"}});
     },
     "EReadError", "Error reading Edit1.Anchors: Invalid property value"},
    // A handler the window does not have.
    {"UnknownHandler",
     [](FormObject& f) { Set(Child(f, "BitBtn1"), "OnClick", FormIdent{"BitBtn9Click"}); },
     "EReadError", "Error reading BitBtn1.OnClick: Invalid property value: no method BitBtn9Click"},
    // A value of the wrong kind.
    {"LeftAsText", [](FormObject& f) { Set(Child(f, "Label1"), "Left", FormString{"x"}); },
     "EReadError", "Error reading Label1.Left: Invalid property value"},
    {"CaptionAsNumber", [](FormObject& f) { Set(Child(f, "Label1"), "Caption", 5); }, "EReadError",
     "Error reading Label1.Caption: Invalid property value"},
    {"WindowCaptionAsNumber", [](FormObject& f) { Set(f, "Caption", 5); }, "EReadError",
     "Error reading Form1.Caption: Invalid property value"},
    {"FontStyleAsIdentifier",
     [](FormObject& f) { Set(Child(f, "Label1"), "Font.Style", FormIdent{"fsBold"}); },
     "EReadError", "Error reading Label1.Font.Style: Invalid property value"},
    {"FontHeightAsText",
     [](FormObject& f) { Set(Child(f, "Label1"), "Font.Height", FormString{"big"}); }, "EReadError",
     "Error reading Label1.Font.Height: Invalid property value"},
    {"EnabledAsNumber", [](FormObject& f) { Set(Child(f, "Edit1"), "Enabled", 0); }, "EReadError",
     "Error reading Edit1.Enabled: Invalid property value"},
    {"HandlerAsText",
     [](FormObject& f) { Set(Child(f, "BitBtn2"), "OnClick", FormString{"BitBtn2Click"}); },
     "EReadError", "Error reading BitBtn2.OnClick: Invalid property value"},
    {"ListLinesAsOneText",
     [](FormObject& f) { Set(Child(f, "ListBox1"), "Items.Strings", FormString{"Инструкция"}); },
     "EReadError", "Error reading ListBox1.Items.Strings: Invalid property value"},
    {"PictureAsText",
     [](FormObject& f) { Set(Child(f, "Image2"), "Picture.Data", FormString{""}); }, "EReadError",
     "Error reading Image2.Picture.Data: Invalid property value"},
    {"PictureCutShort",
     [](FormObject& f) {
       // The value is of the right kind, binary, but its contents end early. That surfaces as
       // "Stream read error" rather than "Invalid property value", still attributed to
       // Image1.Picture.Data.
       Set(Child(f, "Image1"), "Picture.Data", FormBinary{{10, 'T'}});
     },
     "EReadError", "Error reading Image1.Picture.Data: Stream read error"},
    // Settings this window never has and the layer does not do.
    {"ParentFontTrue", [](FormObject& f) { Set(Child(f, "Label3"), "ParentFont", true); },
     "EReadError", "Error reading Label3.ParentFont: Invalid property value"},
    {"DefaultButton", [](FormObject& f) { Set(Child(f, "BitBtn2"), "Default", true); },
     "EReadError", "Error reading BitBtn2.Default: Invalid property value"},
    {"ParentColorTrue", [](FormObject& f) { Set(Child(f, "Label13"), "ParentColor", true); },
     "EReadError", "Error reading Label13.ParentColor: Invalid property value"},
    {"CancelButton", [](FormObject& f) { Set(Child(f, "BitBtn4"), "Cancel", true); }, "EReadError",
     "Error reading BitBtn4.Cancel: Invalid property value"},
    {"ButtonKindOk", [](FormObject& f) { Set(Child(f, "BitBtn2"), "Kind", FormIdent{"bkOK"}); },
     "EReadError", "Error reading BitBtn2.Kind: Invalid property value"},
    {"WrappedLabel", [](FormObject& f) { Set(Child(f, "Label5"), "WordWrap", true); }, "EReadError",
     "Error reading Label5.WordWrap: Invalid property value"},
    {"LabelLaidOutInTheMiddle",
     [](FormObject& f) { Set(Child(f, "Label5"), "Layout", FormIdent{"tlCenter"}); }, "EReadError",
     "Error reading Label5.Layout: Invalid property value"},
    {"AnswerRightToLeft",
     [](FormObject& f) { Set(Child(f, "Edit1"), "BiDiMode", FormIdent{"bdRightToLeft"}); },
     "EReadError", "Error reading Edit1.BiDiMode: Invalid property value"},
    {"NegativeMaxLength", [](FormObject& f) { Set(Child(f, "Edit1"), "MaxLength", -1); },
     "EReadError", "Error reading Edit1.MaxLength: Invalid property value"},
    // Settings that are read and dropped still take only their own kind.
    {"LayoutAsText", [](FormObject& f) { Set(Child(f, "Label5"), "Layout", FormString{"tlTop"}); },
     "EReadError", "Error reading Label5.Layout: Invalid property value"},
    {"ParentCtl3DAsNumber", [](FormObject& f) { Set(Child(f, "Edit1"), "ParentCtl3D", 0); },
     "EReadError", "Error reading Edit1.ParentCtl3D: Invalid property value"},
    {"DesignSizeAsText", [](FormObject& f) { Set(f, "DesignSize.Height", FormString{"536"}); },
     "EReadError", "Error reading Form1.DesignSize.Height: Invalid property value"},
    {"OldCreateOrderAsNumber", [](FormObject& f) { Set(f, "OldCreateOrder", 0); }, "EReadError",
     "Error reading Form1.OldCreateOrder: Invalid property value"},
    // Settings of another kind of control, or of the controls on a window but
    // not of the window itself.
    {"TabOrderOfTheWindow", [](FormObject& f) { Set(f, "TabOrder", 0); }, "EReadError",
     "Error reading Form1.TabOrder: Property TabOrder does not exist"},
    {"TabStopOfTheWindow", [](FormObject& f) { Set(f, "TabStop", true); }, "EReadError",
     "Error reading Form1.TabStop: Property TabStop does not exist"},
    {"TabOrderOfALabel", [](FormObject& f) { Set(Child(f, "Label5"), "TabOrder", 0); },
     "EReadError", "Error reading Label5.TabOrder: Property TabOrder does not exist"},
    {"WindowStateOfAButton",
     [](FormObject& f) { Set(Child(f, "BitBtn1"), "WindowState", FormIdent{"wsNormal"}); },
     "EReadError", "Error reading BitBtn1.WindowState: Property WindowState does not exist"},
    {"PictureOfALabel",
     [](FormObject& f) { Set(Child(f, "Label5"), "Picture.Data", FormBinary{}); }, "EReadError",
     "Error reading Label5.Picture.Data: Property Picture.Data does not exist"},
    {"LabelTransparencyOfAnImage",
     [](FormObject& f) { Set(Child(f, "Image2"), "Transparent", true); }, "EReadError",
     "Error reading Image2.Transparent: Property Transparent does not exist"},
    {"AutoSizeOfAButton", [](FormObject& f) { Set(Child(f, "BitBtn3"), "AutoSize", true); },
     "EReadError", "Error reading BitBtn3.AutoSize: Property AutoSize does not exist"},
    // The objects themselves.
    {"MissingControl", [](FormObject& f) { Drop(f, "Label13"); }, "EReadError",
     "Error reading Form1: Field Label13 missing or of another class"},
    {"ControlOfAnotherClass",
     [](FormObject& f) {
       // Replaces Label13 with a TImage of the same name and no properties or children. The
       // expected message is the same one as when Label13 is dropped, so a wrong class and a
       // missing field give the same message.
       Child(f, "Label13") = FormObject{"TImage", "Label13", {}, {}};
     },
     "EReadError", "Error reading Form1: Field Label13 missing or of another class"},
    {"DuplicateName", [](FormObject& f) { f.children.push_back(Child(f, "Label2")); }, "EReadError",
     "Error reading Label2: A component named Label2 already exists"},
    {"ControlInsideALabel",
     [](FormObject& f) {
       // Any child placed under a TLabel is refused at the label itself, before the child's own
       // class or name is reported.
       Child(f, "Label1").children.push_back(FormObject{"TLabel", "Label99", {}, {}});
     },
     "EReadError", "Error reading Label1: Control cannot hold other controls"},
    {"RootOfAnotherClass", [](FormObject& f) { f.className = "TForm2"; }, "EReadError",
     "Error reading Form1: the description is of class TForm2, not TForm1"},
    {"RootOfTheBaseClass", [](FormObject& f) { f.className = "TForm"; }, "EReadError",
     "Error reading Form1: the description is of class TForm, not TForm1"},
};

// Joins the window fixture with a TreeDamage row, so each instantiation runs the same body against
// one row.
class TreeDamageTest : public DrillWindowTest, public ::testing::WithParamInterface<TreeDamage> {};

TEST_P(TreeDamageTest, IsRefusedWithItsMessage) {
  // A fresh tree per row keeps one row's damage out of every other row.
  FormObject tree = RealTree();
  GetParam().damage(tree);
  // The damaged tree is serialized first, so the refusal comes from the same byte reader the
  // program uses, not from a check on the tree.
  const Outcome outcome = ReadIntoFreshForm(WriteFormStream(tree));
  EXPECT_EQ(outcome.errorClass, GetParam().errorClass);
  EXPECT_TRUE(IsReadError(outcome.errorClass)) << outcome.errorClass;
  EXPECT_EQ(outcome.message, GetParam().message);
}

// The row name becomes the test name. googletest requires these names to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, TreeDamageTest, ::testing::ValuesIn(kTreeDamage),
                         [](const auto& instance) { return std::string(instance.param.name); });

// --- Damage to the bytes ------------------------------------------------------

// Offset of the first property or object name `name` (its length byte).
std::size_t FindName(const Bytes& stream, std::string_view name) {
  // The needle is a length byte followed by the name's characters, the shape the stream gives
  // short names. For "Left" that is 4 followed by the four letters. A name longer than 255
  // characters would wrap in the cast.
  Bytes needle{static_cast<std::uint8_t>(name.size())};
  needle.insert(needle.end(), name.begin(), name.end());
  // Only the first match counts, so callers rely on stream order. "Left" finds Form1's Left and
  // "OnClick" finds BitBtn1's, as the expected messages show. Matching value bytes would be taken
  // too.
  const auto it = std::search(stream.begin(), stream.end(), needle.begin(), needle.end());
  // A name that is absent ends the row with a logic_error rather than cutting or patching at a
  // meaningless offset.
  if (it == stream.end()) throw std::logic_error("no name " + std::string(name));
  return static_cast<std::size_t>(it - stream.begin());
}

// Takes the stream by value and returns the copy. Callers pass lengths below the size, which
// truncates. A larger length would pad the copy with zero bytes.
Bytes CutAt(Bytes stream, std::size_t length) {
  stream.resize(length);
  return stream;
}

// No error class field: every byte-level refusal is expected as EReadError.
struct ByteDamage {
  const char* name;
  std::function<Bytes(const Bytes&)> damage;
  const char* message;
};

// Lengths 3 and 4 imply a four-byte signature at the start. Before the root object is reached,
// messages carry no object prefix.
const ByteDamage kByteDamage[] = {
    {"Empty", [](const Bytes&) { return Bytes{}; }, "Stream read error"},
    {"CutInTheSignature", [](const Bytes& s) { return CutAt(s, 3); }, "Stream read error"},
    {"SignatureOnly", [](const Bytes& s) { return CutAt(s, 4); }, "Stream read error"},
    {"WrongSignature",
     [](const Bytes& s) {
       Bytes damaged = s;
       // Changes the last signature byte while keeping the length, so the reader sees a whole
       // signature of the wrong format. It answers "Invalid stream format", not a read error.
       damaged[3] = '2';
       return damaged;
     },
     "Invalid stream format"},
    // Inside the length of the window's caption.
    {"CutInTheWindowCaption",
     [](const Bytes& s) { return CutAt(s, FindName(s, "Caption") + 1 + 7 + 1 + 2); },
     "Error reading Form1.Caption: Stream read error"},
    // Inside the first line of the instruction list.
    {"CutInTheListLines",
     [](const Bytes& s) { return CutAt(s, FindName(s, "Items.Strings") + 1 + 13 + 1 + 4 + 4 + 3); },
     "Error reading ListBox1.Items.Strings: Stream read error"},
    // Until an object's name is complete the damage is its parent's.
    {"CutInAControlName", [](const Bytes& s) { return CutAt(s, FindName(s, "Label13") + 4); },
     "Error reading Form1: Stream read error"},
    {"LastEndMissing", [](const Bytes& s) { return CutAt(s, s.size() - 1); },
     "Error reading Form1: Stream read error"},
    {"BytesAfterTheRoot",
     [](const Bytes& s) {
       Bytes damaged = s;
       // A single zero byte after the root's end is enough to be refused. The reader checks for
       // leftover data once the root is complete.
       damaged.push_back(0);
       return damaged;
     },
     "Error reading Form1: Unexpected data after the root object"},
    {"UnknownValueKind",
     [](const Bytes& s) {
       Bytes damaged = s;
       // Skips the length byte and the four letters of "Left" to land on the value-kind byte. If
       // the length byte sits at offset 100, the kind byte is at 105. The reader reports the
       // unknown kind by its number, 9.
       damaged[FindName(s, "Left") + 1 + 4] = 0x09;
       return damaged;
     },
     "Error reading Form1.Left: Unknown value kind 9"},
    // A value kind that exists, but not for this property: a handler name
    // stored as a number.
    {"HandlerStoredAsNumber",
     [](const Bytes& s) {
       ObjectStreamWriter writer;
       // The offset of BitBtn1's OnClick length byte, where the replacement header begins.
       const std::size_t at = FindName(s, "OnClick");
       // Keeps everything before that header unchanged.
       Bytes damaged(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(at));
       // Writes the same property name with the integer kind, so only the value's kind differs
       // from the original.
       writer.WritePropertyHeader("OnClick", static_cast<std::uint8_t>(FormValueKind::kInteger));
       // The integer's value is irrelevant; the handler property refuses the kind before looking
       // at it.
       writer.WriteInt32(1);
       damaged.insert(damaged.end(), writer.Bytes().begin(), writer.Bytes().end());
       // The end of the original value is at + 1 (name length) + 7 ("OnClick") + 1 (kind) + 1
       // (identifier length) + 12 ("BitBtn1Click"), so at + 22. This holds only while BitBtn1's
       // handler keeps that name.
       const std::size_t valueEnd = at + 1 + 7 + 1 + 1 + std::string_view("BitBtn1Click").size();
       // Appends the rest of the stream unchanged, so only this one property differs.
       damaged.insert(damaged.end(), s.begin() + static_cast<std::ptrdiff_t>(valueEnd), s.end());
       return damaged;
     },
     "Error reading BitBtn1.OnClick: Invalid property value"},
};

class ByteDamageTest : public DrillWindowTest, public ::testing::WithParamInterface<ByteDamage> {};

TEST_P(ByteDamageTest, IsRefusedWithItsMessage) {
  // Each row transforms a fresh serialization of the real tree, so no row sees another's damage.
  const Outcome outcome = ReadIntoFreshForm(GetParam().damage(WriteFormStream(RealTree())));
  EXPECT_EQ(outcome.errorClass, "EReadError");
  EXPECT_EQ(outcome.message, GetParam().message);
}

// As for tree damage, row names become test names and must be unique.
INSTANTIATE_TEST_SUITE_P(Rows, ByteDamageTest, ::testing::ValuesIn(kByteDamage),
                         [](const auto& instance) { return std::string(instance.param.name); });

// A stream cut anywhere is refused, never read as a shorter window: every
// length short of the whole, in steps, ends in a read error.
// Where the embedded JPEG streams lie: most of the description's bytes, and
// all alike to its reader, so a cut inside them is tried only now and then.
std::vector<std::pair<std::size_t, std::size_t>> PictureStreams(const Bytes& whole) {
  // Holds (start, end) byte ranges of each picture's data, with end clamped to the stream size.
  std::vector<std::pair<std::size_t, std::size_t>> streams;
  const std::string_view name = "TJPEGImage";
  // The bound keeps the name and the four length bytes after it inside the stream.
  for (std::size_t at = 0; at + name.size() + 4 <= whole.size(); ++at) {
    if (std::string_view(reinterpret_cast<const char*>(&whole[at]), name.size()) != name) continue;
    const std::size_t start = at + name.size() + 4;
    std::uint32_t length = 0;
    // Assembles the four bytes after the name as a little-endian length. The bytes 0x10 0x27 0x00
    // 0x00 give 0x2710, which is 10000.
    for (int i = 3; i >= 0; --i) length = length << 8 | whole[at + name.size() + i];
    streams.emplace_back(start, std::min(whole.size(), start + length));
    // Jumps past the data so bytes inside a picture that happen to spell the name are not taken
    // for another picture. The loop's ++at then moves one further.
    at = start + length;
  }
  return streams;
}

TEST_F(DrillWindowTest, AStreamCutAnywhereIsRefused) {
  const Bytes whole = WriteFormStream(RealTree());
  const auto streams = PictureStreams(whole);
  // Exactly two picture streams are expected. A different count would make the sampling below skip
  // or keep the wrong stretches.
  ASSERT_EQ(streams.size(), 2u) << "the two pictures";
  // True means skip. Cuts more than 64 bytes inside a picture on both sides are skipped unless
  // length % 4096 is below 37. With a step of 37, that keeps about one cut per 4096 bytes there,
  // while cuts near each picture's edges are always tried.
  const auto insideAStream = [&](std::size_t length) {
    for (const auto& [start, end] : streams) {
      if (length > start + 64 && length + 64 < end) return length % 4096 >= 37;
    }
    return false;
  };
  // Starts at 0, so the empty stream is included, and stops before the full length, which reads
  // cleanly. The odd step of 37 lands on different offsets within the stream's fields.
  for (std::size_t length = 0; length < whole.size(); length += 37) {
    if (insideAStream(length)) continue;
    // Puts the failing cut length into any failure report.
    SCOPED_TRACE(length);
    const Outcome outcome = ReadIntoFreshForm(CutAt(whole, length));
    EXPECT_EQ(outcome.errorClass, "EReadError");
    // The prefix depends on which object or property the cut falls in, so only the reason at the
    // end is checked.
    EXPECT_TRUE(outcome.message.ends_with("Stream read error")) << outcome.message;
  }
}

}  // namespace
