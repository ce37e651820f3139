// SPDX-License-Identifier: MIT
// A picture directive must end up in the stream as exactly the stored
// picture value the image controls read: 0A, N, then L, class name, M, file.
#include "platform/streams/picture_payload.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/exceptions.h"
#include "platform/streams/form_text_parser.h"
#include "platform/streams/object_stream_writer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void Append(Bytes& bytes, std::string_view text) {
  bytes.insert(bytes.end(), text.begin(), text.end());
}

void AppendInt32(Bytes& bytes, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8)
    bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

bool Contains(const Bytes& haystack, const Bytes& needle) {
  return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) !=
         haystack.end();
}

// Bytes whose order shows in the result, and a length above 255 so that the
// little-endian length spans more than one byte.
Bytes JpegLikeFile() {
  Bytes file(3000);
  for (std::size_t i = 0; i < file.size(); ++i) file[i] = static_cast<std::uint8_t>(i % 251);
  file.front() = 0xFF, file[1] = 0xD8, file[file.size() - 2] = 0xFF, file.back() = 0xD9;
  return file;
}

Bytes PackedForm(const std::string& directive, const Bytes& file) {
  const std::string text = "object Image1: TImage\n  Picture.Data = " + directive + "\nend\n";
  return WriteFormStream(ParseFormText(text, [&](const std::string&) { return file; }));
}

TEST(PictureValueTest, JpegDirectiveIsStoredAsTheExactPictureValue) {
  const Bytes file = JpegLikeFile();
  const Bytes stream = PackedForm("picture \"TJPEGImage\" file \"background.jpg\"", file);

  Bytes expected = {12};
  Append(expected, "Picture.Data");
  expected.push_back(0x0A);
  AppendInt32(expected, static_cast<std::uint32_t>(15 + file.size()));  // N
  expected.push_back(10);                                               // L
  Append(expected, "TJPEGImage");
  AppendInt32(expected, static_cast<std::uint32_t>(file.size()));  // M
  expected.insert(expected.end(), file.begin(), file.end());
  EXPECT_TRUE(Contains(stream, expected));
  // The length bytes spelled out once, so that a byte-order slip in both
  // helpers above cannot pass unseen: N = 3015 = 0x0BC7, M = 3000 = 0x0BB8.
  EXPECT_TRUE(Contains(stream, Bytes{0x0A, 0xC7, 0x0B, 0x00, 0x00, 10}));
  EXPECT_TRUE(Contains(stream, Bytes{'e', 0xB8, 0x0B, 0x00, 0x00, 0xFF, 0xD8}));
}

TEST(PictureValueTest, EmptyClassNameIsAOneBytePayload) {
  const Bytes stream = PackedForm("picture \"\"", {});
  Bytes expected = {12};
  Append(expected, "Picture.Data");
  expected.insert(expected.end(),
                  {0x0A, 0x01, 0x00, 0x00, 0x00, 0x00, /* end of properties */ 0x00});
  EXPECT_TRUE(Contains(stream, expected));
}

TEST(PictureValueTest, EmptyFileKeepsItsZeroLength) {
  const Bytes payload = MakePicturePayload("TJPEGImage", {});
  Bytes expected = {10};
  Append(expected, "TJPEGImage");
  AppendInt32(expected, 0);
  EXPECT_EQ(payload, expected);
}

TEST(PictureValueTest, ClassNameLengthStopsAt63) {
  const std::string longest(63, 'T');
  const Bytes payload = MakePicturePayload(longest, Bytes{7});
  ASSERT_EQ(payload.size(), 1u + 63 + 4 + 1);
  EXPECT_EQ(payload[0], 63);
  EXPECT_THROW(MakePicturePayload(longest + "T", Bytes{7}), EStreamError);
}

TEST(PictureValueTest, NoClassNameCannotCarryData) {
  EXPECT_THROW(MakePicturePayload("", Bytes{1}), EStreamError);
}

}  // namespace
