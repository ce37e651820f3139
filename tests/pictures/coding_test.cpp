// SPDX-License-Identifier: MIT
// The committed pictures carry the coding the window's reader is built for:
// read marker by marker, each file must have the frame type, size, sampling,
// scan count, restart interval and application segments given in its row.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "tests/pictures/jpeg_markers.h"

namespace {

using picturetest::Segment;

constexpr std::uint8_t kSof0 = 0xC0;
constexpr std::uint8_t kSof2 = 0xC2;
constexpr std::uint8_t kDht = 0xC4;
constexpr std::uint8_t kDac = 0xCC;
constexpr std::uint8_t kSos = 0xDA;
constexpr std::uint8_t kDri = 0xDD;
constexpr std::uint8_t kApp0 = 0xE0;
constexpr std::uint8_t kApp14 = 0xEE;

// Frame markers are 0xC0 to 0xCF except the Huffman table, arithmetic-conditioning and 0xC8
// markers, so table segments never count as frames.
bool isSof(std::uint8_t m) { return m >= 0xC0 && m <= 0xCF && m != kDht && m != 0xC8 && m != kDac; }
bool isApp(std::uint8_t m) { return m >= 0xE0 && m <= 0xEF; }
// Big-endian: bytes 0x03 0x20 give 800. There is no bounds check, so callers check the body size
// first.
int be16(std::span<const std::uint8_t> b, std::size_t at) { return (b[at] << 8) | b[at + 1]; }

struct Coding {
  const char* file;
  std::uint8_t frame;
  int width;
  int height;
  int scans;
  std::optional<int> restartInterval;  // nullopt: no DRI segment at all
};

class PictureCoding : public testing::TestWithParam<Coding> {
 protected:
  void SetUp() override {
    bytes_ =
        picturetest::readFile((std::string(DORVELIK_ASSETS_DIR) + "/" + GetParam().file).c_str());
    // More than 4 bytes, so the start and end marker indices read in
    // BeginsWithStartAndEndsWithEndOfImage stay in range; a fatal failure here skips the test
    // body.
    ASSERT_GT(bytes_.size(), 4U) << GetParam().file << " is missing or empty";
    auto walked = picturetest::walkMarkers(bytes_);
    ASSERT_TRUE(walked.has_value())
        << "the marker structure of " << GetParam().file << " is broken";
    segments_ = std::move(*walked);
  }

  // Pointers into segments_ in file order; they stay valid while the fixture lives and segments_
  // is not changed. The order is what apps[1] relies on.
  std::vector<const Segment*> all(bool (*match)(std::uint8_t)) const {
    std::vector<const Segment*> found;
    for (const Segment& s : segments_) {
      if (match(s.marker)) {
        found.push_back(&s);
      }
    }
    return found;
  }

  std::vector<std::uint8_t> bytes_;
  std::vector<Segment> segments_;
};

TEST_P(PictureCoding, BeginsWithStartAndEndsWithEndOfImage) {
  EXPECT_EQ(bytes_[0], 0xFF);
  EXPECT_EQ(bytes_[1], 0xD8);
  EXPECT_EQ(bytes_[bytes_.size() - 2], 0xFF);
  EXPECT_EQ(bytes_[bytes_.size() - 1], 0xD9);
}

TEST_P(PictureCoding, FrameHasItsTypeSizeAndThreeFullResolutionComponents) {
  const auto frames = all(isSof);
  ASSERT_EQ(frames.size(), 1U);
  const Segment& sof = *frames[0];
  // Prints the marker less 0xC0 in hex, so 0xC2 shows as SOF2.
  EXPECT_EQ(sof.marker, GetParam().frame) << std::hex << "SOF" << (sof.marker - 0xC0);
  ASSERT_GE(sof.body.size(), 6U);
  EXPECT_EQ(sof.body[0], 8) << "sample precision";
  // The SOF body is precision, height at 1 and 2, width at 3 and 4, component count at 5, then id,
  // sampling and table bytes per component.
  EXPECT_EQ(be16(sof.body, 3), GetParam().width);
  EXPECT_EQ(be16(sof.body, 1), GetParam().height);
  ASSERT_EQ(sof.body[5], 3) << "components";
  // 6 + 3 * 3 = 15 bytes for three components.
  ASSERT_EQ(sof.body.size(), 6U + 3 * 3);
  for (int c = 0; c < 3; ++c) {
    // 0x11 is horizontal 1 and vertical 1, one per nibble, so no component is subsampled.
    EXPECT_EQ(sof.body[6 + 3 * c + 1], 0x11) << "sampling factors of component " << c;
  }
}

TEST_P(PictureCoding, HasItsScanCountAndHuffmanTables) {
  const auto scans = all([](std::uint8_t m) { return m == kSos; });
  EXPECT_EQ(static_cast<int>(scans.size()), GetParam().scans);
  EXPECT_FALSE(all([](std::uint8_t m) { return m == kDht; }).empty());
  EXPECT_TRUE(all([](std::uint8_t m) { return m == kDac; }).empty()) << "arithmetic coding";
}

TEST_P(PictureCoding, RestartIntervalIsAsGiven) {
  const auto dri = all([](std::uint8_t m) { return m == kDri; });
  if (!GetParam().restartInterval) {
    EXPECT_TRUE(dri.empty());
    return;
  }
  ASSERT_EQ(dri.size(), 1U);
  ASSERT_EQ(dri[0]->body.size(), 2U);
  EXPECT_EQ(be16(dri[0]->body, 0), *GetParam().restartInterval);
}

TEST_P(PictureCoding, OpensWithJfif102AndCarriesOneSegmentOfOurs) {
  ASSERT_GE(segments_.size(), 2U);
  // Segment 0 is the start of image, as the MarkerWalker test shows, so the JFIF segment must be
  // next.
  const Segment& app0 = segments_[1];
  ASSERT_EQ(app0.marker, kApp0) << "JFIF must follow the start of image";
  ASSERT_GE(app0.body.size(), 7U);
  // Five bytes, including the terminating zero of the identifier.
  EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(app0.body.data()), 5),
            std::string_view("JFIF\0", 5));
  EXPECT_EQ(app0.body[5], 1) << "major version";
  EXPECT_EQ(app0.body[6], 2) << "minor version";

  const auto apps = all(isApp);
  ASSERT_EQ(apps.size(), 2U) << "JFIF and exactly one other application segment";
  EXPECT_NE(apps[1]->marker, kApp0);
  // An Adobe segment would make readers reinterpret the colour transform.
  EXPECT_NE(apps[1]->marker, kApp14);
  EXPECT_FALSE(apps[1]->body.empty());
}

INSTANTIATE_TEST_SUITE_P(Committed, PictureCoding,
                         testing::Values(Coding{"background.jpg", kSof0, 800, 600, 1, 100},
                                         Coding{"banner.jpg", kSof2, 772, 92, 14, std::nullopt}),
                         [](const testing::TestParamInfo<Coding>& row) {
                           const std::string file = row.param.file;
                           // Names each row by its file's stem: "background.jpg" becomes
                           // "background".
                           return file.substr(0, file.find('.'));
                         });

// The walker must not mistake stuffed bytes or restart markers inside the
// entropy-coded data for segments, nor accept a stream without its end.
TEST(MarkerWalker, SkipsStuffingAndRestartsInsideScanData) {
  // Start of image; a scan header of length 3 covering its two length bytes and 0x01; data 0x12,
  // stuffed 0xFF 0x00, 0x34, restart 0xFF 0xD0, 0x56; then end of image. That makes three
  // segments.
  const std::vector<std::uint8_t> stream = {0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x03, 0x01, 0x12,
                                            0xFF, 0x00, 0x34, 0xFF, 0xD0, 0x56, 0xFF, 0xD9};
  const auto walked = picturetest::walkMarkers(stream);
  ASSERT_TRUE(walked.has_value());
  ASSERT_EQ(walked->size(), 3U);
  EXPECT_EQ((*walked)[1].marker, kSos);
  EXPECT_EQ((*walked)[2].marker, 0xD9);
}

TEST(MarkerWalker, RejectsCutShortStreams) {
  const std::vector<std::uint8_t> noEnd = {0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x03, 0x01, 0x12};
  // The APP0 segment declares length 0x10 = 16, but only one body byte follows.
  const std::vector<std::uint8_t> longSegment = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 0x4A};
  EXPECT_FALSE(picturetest::walkMarkers(noEnd).has_value());
  EXPECT_FALSE(picturetest::walkMarkers(longSegment).has_value());
}

}  // namespace
