// SPDX-License-Identifier: MIT
// The embedded description is read before anything else at start-up; a
// damaged one must end in EReadError that says where the damage is, and
// never in a crash, a hang or a huge allocation.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/exceptions.h"
#include "platform/streams/object_stream_reader.h"
#include "platform/streams/object_stream_writer.h"
#include "platform/streams/read_error.h"
#include "tests/streams/form_printers.h"

namespace {

// The message of the EReadError that reading gives, or why there was none.
std::string ReadError(std::span<const std::uint8_t> stream) {
  try {
    ReadFormStream(stream);
  } catch (const EReadError& error) {
    return error.Message();
  }
  return "(no error)";
}

// A small valid stream together with, for each piece of it, the message a
// stream cut short inside that piece must give.
class MarkedStream {
 public:
  MarkedStream() {
    const std::string bare(kStreamReadError);
    const auto in = [](const std::string& where) {
      return "Error reading " + where + ": Stream read error";
    };
    writer_.WriteSignature();
    Mark(bare);
    writer_.BeginObject("TForm1", "Form1");
    Mark(bare);
    Property("Caption", FormString{"Дорвелик"}, in("Form1"), in("Form1.Caption"));
    Property("Left", std::int32_t{-203}, in("Form1"), in("Form1.Left"));
    writer_.WriteEnd();
    Mark(in("Form1"));
    // Until the child's name is complete, the damage is the parent's.
    writer_.BeginObject("TLabel", "Label1");
    Mark(in("Form1"));
    Property("Font.Style", FormSet{{"fsBold", "fsItalic"}}, in("Label1"), in("Label1.Font.Style"));
    Property("Items.Strings", FormStringList{{"а", ""}}, in("Label1"), in("Label1.Items.Strings"));
    Property("Picture.Data", FormBinary{{1, 2, 3}}, in("Label1"), in("Label1.Picture.Data"));
    Property("Align", FormIdent{"alClient"}, in("Label1"), in("Label1.Align"));
    Property("Enabled", false, in("Label1"), in("Label1.Enabled"));
    writer_.WriteEnd();
    writer_.WriteEnd();
    Mark(in("Label1"));
    writer_.WriteEnd();
    Mark(in("Form1"));
  }

  const std::vector<std::uint8_t>& Bytes() const { return writer_.Bytes(); }

  // The message for a stream that holds only the first `length` bytes.
  std::string MessageWhenCutAt(std::size_t length) const {
    for (const auto& [end, message] : marks_) {
      if (length < end) return message;
    }
    return "(no error)";
  }

 private:
  void Mark(std::string message) {
    marks_.emplace_back(writer_.Bytes().size(), std::move(message));
  }

  void Property(const char* path, const FormValue& value, const std::string& inName,
                const std::string& inValue) {
    writer_.WriteName(path);
    Mark(inName);
    writer_.WriteValue(value);
    Mark(inValue);
  }

  ObjectStreamWriter writer_;
  std::vector<std::pair<std::size_t, std::string>> marks_;
};

TEST(DamagedStreamTest, CutShortAtEveryOffsetNamesWhereItEnds) {
  const MarkedStream stream;
  const std::vector<std::uint8_t>& bytes = stream.Bytes();
  ASSERT_NO_THROW(ReadFormStream(bytes));
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + length);
    EXPECT_EQ(ReadError(cut), stream.MessageWhenCutAt(length)) << "cut at " << length;
  }
}

// Every single-byte change of a valid stream either reads or is refused with
// EReadError; anything else (another exception, a sanitizer report) is a fault.
TEST(DamagedStreamTest, ChangedBytesGiveOnlyReadErrors) {
  const std::vector<std::uint8_t> original = MarkedStream().Bytes();
  for (std::size_t at = 0; at < original.size(); ++at) {
    for (const int value : {0x00, 0x01, 0x05, 0x0A, 0x7F, 0x80, 0xFF, original[at] ^ 0x01}) {
      std::vector<std::uint8_t> changed = original;
      changed[at] = static_cast<std::uint8_t>(value);
      try {
        ReadFormStream(changed);
      } catch (const EReadError&) {
      } catch (...) {
        ADD_FAILURE() << "byte " << at << " set to " << value << " raised something else";
      }
    }
  }
}

struct DamageCase {
  const char* what;
  std::function<void(ObjectStreamWriter&)> build;
  std::string message;
};

// Names the case in test listings.
void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.what; }

// Signature and the root's header, ready for properties.
void StartForm(ObjectStreamWriter& w) {
  w.WriteSignature();
  w.BeginObject("TForm1", "Form1");
}

// Closes the root's properties and children.
void EndForm(ObjectStreamWriter& w) {
  w.WriteEnd();
  w.WriteEnd();
}

void NestObjects(ObjectStreamWriter& w, int depth) {
  w.WriteSignature();
  for (int i = 1; i <= depth; ++i) {
    w.BeginObject("T", "O" + std::to_string(i));
    w.WriteEnd();
  }
  for (int i = 1; i <= depth; ++i) w.WriteEnd();
}

class DamageTest : public testing::TestWithParam<DamageCase> {};

TEST_P(DamageTest, IsRefusedWithItsMessage) {
  ObjectStreamWriter writer;
  GetParam().build(writer);
  EXPECT_EQ(ReadError(writer.Bytes()), GetParam().message) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamageTest,
    testing::Values(DamageCase{"wrong signature",
                               [](ObjectStreamWriter& w) {
                                 w.WriteBytes(std::vector<std::uint8_t>{'D', 'R', 'V', '2'});
                                 w.BeginObject("TForm1", "Form1");
                                 EndForm(w);
                               },
                               "Invalid stream format"},
                    DamageCase{"signature only", [](ObjectStreamWriter& w) { w.WriteSignature(); },
                               "Stream read error"},
                    DamageCase{"unknown value kind",
                               [](ObjectStreamWriter& w) {
                                 StartForm(w);
                                 w.WritePropertyHeader("Caption", 99);
                                 EndForm(w);
                               },
                               "Error reading Form1.Caption: Unknown value kind 99"},
                    DamageCase{"value kind 0 of zeroed data",
                               [](ObjectStreamWriter& w) {
                                 StartForm(w);
                                 w.WritePropertyHeader("Left", 0);
                                 w.WriteInt32(0);
                                 EndForm(w);
                               },
                               "Error reading Form1.Left: Unknown value kind 0"},
                    DamageCase{"negative string length",
                               [](ObjectStreamWriter& w) {
                                 StartForm(w);
                                 w.WritePropertyHeader("Caption", 0x02);
                                 w.WriteInt32(-1);
                                 EndForm(w);
                               },
                               "Error reading Form1.Caption: Invalid length -1"},
                    DamageCase{"string longer than the stream",
                               [](ObjectStreamWriter& w) {
                                 StartForm(w);
                                 w.WritePropertyHeader("Caption", 0x02);
                                 w.WriteInt32(3);
                                 w.WriteBytes(std::vector<std::uint8_t>{'a', 0});
                               },
                               "Error reading Form1.Caption: Stream read error"},
                    DamageCase{"string not UTF-8",
                               [](ObjectStreamWriter& w) {
                                 StartForm(w);
                                 w.WritePropertyHeader("Caption", 0x02);
                                 w.WriteCountedBytes(std::vector<std::uint8_t>{0xD0, 'x'});
                                 EndForm(w);
                               },
                               "Error reading Form1.Caption: Invalid UTF-8 text"},
                    DamageCase{"negative binary length",
                               [](ObjectStreamWriter& w) {
                                 StartForm(w);
                                 w.WritePropertyHeader("Picture.Data", 0x0A);
                                 w.WriteInt32(-2147483647 - 1);
                                 EndForm(w);
                               },
                               "Error reading Form1.Picture.Data: Invalid length -2147483648"},
                    DamageCase{"binary length of 2 GiB with a few bytes",
                               [](ObjectStreamWriter& w) {
                                 StartForm(w);
                                 w.WritePropertyHeader("Picture.Data", 0x0A);
                                 w.WriteInt32(2147483647);
                                 w.WriteBytes(std::vector<std::uint8_t>(16, 0));
                                 EndForm(w);
                               },
                               "Error reading Form1.Picture.Data: Stream read error"},
                    DamageCase{"string list count beyond the stream",
                               [](ObjectStreamWriter& w) {
                                 StartForm(w);
                                 w.WritePropertyHeader("Items.Strings", 0x07);
                                 w.WriteInt32(2147483647);  // would reserve 64 GiB if believed
                                 EndForm(w);
                               },
                               "Error reading Form1.Items.Strings: Stream read error"},
                    DamageCase{"negative string list count",
                               [](ObjectStreamWriter& w) {
                                 StartForm(w);
                                 w.WritePropertyHeader("Items.Strings", 0x07);
                                 w.WriteInt32(-5);
                                 EndForm(w);
                               },
                               "Error reading Form1.Items.Strings: Invalid length -5"},
                    DamageCase{"set member not an identifier",
                               [](ObjectStreamWriter& w) {
                                 StartForm(w);
                                 w.WritePropertyHeader("Anchors", 0x06);
                                 w.WriteName("ak Left");
                                 w.WriteEnd();
                                 EndForm(w);
                               },
                               "Error reading Form1.Anchors: Invalid identifier"},
                    DamageCase{"empty identifier value",
                               [](ObjectStreamWriter& w) {
                                 StartForm(w);
                                 w.WritePropertyHeader("Align", 0x03);
                                 w.WriteName("");
                                 EndForm(w);
                               },
                               "Error reading Form1.Align: Invalid identifier"},
                    DamageCase{"property name not a path",
                               [](ObjectStreamWriter& w) {
                                 StartForm(w);
                                 w.WriteProperty("Font..Name", FormString{"x"});
                                 EndForm(w);
                               },
                               "Error reading Form1: Invalid property name"},
                    DamageCase{"root without a class name",
                               [](ObjectStreamWriter& w) {
                                 w.WriteSignature();
                                 w.BeginObject("", "Form1");
                                 EndForm(w);
                               },
                               "Invalid class name"},
                    DamageCase{"child object name not an identifier",
                               [](ObjectStreamWriter& w) {
                                 StartForm(w);
                                 w.WriteEnd();
                                 w.BeginObject("TLabel", "Label 1");
                                 EndForm(w);
                                 w.WriteEnd();
                               },
                               "Error reading Form1: Invalid object name"},
                    DamageCase{"unnamed object is named by its class",
                               [](ObjectStreamWriter& w) {
                                 w.WriteSignature();
                                 w.BeginObject("TForm1", "");
                                 w.WritePropertyHeader("Left", 0x01);
                               },
                               "Error reading TForm1.Left: Stream read error"},
                    DamageCase{"bytes after the root",
                               [](ObjectStreamWriter& w) {
                                 StartForm(w);
                                 EndForm(w);
                                 w.WriteByte(0);
                               },
                               "Error reading Form1: Unexpected data after the root object"},
                    DamageCase{"a second root",
                               [](ObjectStreamWriter& w) {
                                 StartForm(w);
                                 EndForm(w);
                                 w.BeginObject("TForm1", "Form2");
                                 EndForm(w);
                               },
                               "Error reading Form1: Unexpected data after the root object"},
                    DamageCase{"nesting one level too deep",
                               [](ObjectStreamWriter& w) { NestObjects(w, 65); },
                               "Error reading O64: Objects nested more than 64 deep"},
                    DamageCase{"nesting as deep as allowed",
                               [](ObjectStreamWriter& w) { NestObjects(w, 64); }, "(no error)"}));

// Far deeper than the stack could take if the limit were missing.
TEST(DamagedStreamTest, HugeNestingStopsAtTheLimit) {
  ObjectStreamWriter writer;
  writer.WriteSignature();
  for (int i = 0; i < 1000000; ++i) {
    writer.BeginObject("T", "");
    writer.WriteEnd();
  }
  EXPECT_EQ(ReadError(writer.Bytes()), "Error reading T: Objects nested more than 64 deep");
}

TEST(ReadErrorTest, FormatsTheLoadersMessagesLikeTheReaders) {
  try {
    ThrowPropertyReadError("Image1", "Picture.Data", "JPEG error #53");
    ADD_FAILURE() << "nothing raised";
  } catch (const EReadError& error) {
    EXPECT_EQ(error.Message(), "Error reading Image1.Picture.Data: JPEG error #53");
    EXPECT_STREQ(error.ClassName(), "EReadError");
  }
  EXPECT_EQ(FormatReadError("Form1", "", "Stream read error"),
            "Error reading Form1: Stream read error");
}

}  // namespace
