// SPDX-License-Identifier: MIT
// The encoder round trip on a small fixture: colours must come back in the
// right channels and places in both codings, which a swapped channel order,
// chroma subsampling or a broken scan script would spoil.
#include "tools/picturemaker/jpeg_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <utility>

#include "tests/pictures/decode_jpeg.h"

namespace {

using picturemaker::JpegCoding;
using picturemaker::JpegMode;
using picturemaker::Rgb;
using picturemaker::RgbImage;

// Four flat quadrants, each 16 x 16, so no block straddles two colours.
RgbImage quadrants() {
  RgbImage image(32, 32);
  const Rgb colours[4] = {{230, 20, 20}, {20, 200, 30}, {20, 30, 220}, {240, 230, 40}};
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      image.set(x, y, colours[(y / 16) * 2 + x / 16]);
    }
  }
  return image;
}

class JpegWriterRoundTrip : public testing::TestWithParam<JpegCoding> {};

TEST_P(JpegWriterRoundTrip, EveryQuadrantKeepsItsColour) {
  const RgbImage image = quadrants();
  const auto stream = picturemaker::encodeJpeg(image, GetParam(), "fixture");
  const picturetest::DecodedPicture decoded = picturetest::decodeJpeg(stream);
  ASSERT_EQ(decoded.width, 32);
  ASSERT_EQ(decoded.height, 32);
  // Probe the middle of each quadrant and the pixels either side of the edge
  // between two of them, where subsampled chroma would bleed.
  for (const auto& [x, y] : {std::pair{8, 8}, {24, 8}, {8, 24}, {24, 24}, {15, 4}, {16, 4}}) {
    const Rgb want = image.at(x, y);
    const std::uint8_t* got = &decoded.rgb[(static_cast<std::size_t>(y) * 32 + x) * 3];
    EXPECT_LE(std::abs(got[0] - want.r), 12) << "red at " << x << "," << y;
    EXPECT_LE(std::abs(got[1] - want.g), 12) << "green at " << x << "," << y;
    EXPECT_LE(std::abs(got[2] - want.b), 12) << "blue at " << x << "," << y;
  }
}

TEST_P(JpegWriterRoundTrip, SameInputGivesTheSameBytes) {
  const RgbImage image = quadrants();
  EXPECT_EQ(picturemaker::encodeJpeg(image, GetParam(), "fixture"),
            picturemaker::encodeJpeg(image, GetParam(), "fixture"));
}

INSTANTIATE_TEST_SUITE_P(Codings, JpegWriterRoundTrip,
                         testing::Values(JpegCoding{JpegMode::BaselineWithRestarts, 95, 1},
                                         JpegCoding{JpegMode::Progressive, 95, 0}),
                         [](const testing::TestParamInfo<JpegCoding>& row) {
                           return row.param.mode == JpegMode::Progressive ? "Progressive"
                                                                          : "Baseline";
                         });

}  // namespace
