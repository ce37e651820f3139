// SPDX-License-Identifier: MIT
// Encodes a picture as a JPEG/JFIF stream with libjpeg's compressor, in the
// two codings the window's pictures use. The integer DCT and fixed tables
// keep the bytes the same from run to run and machine to machine.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "tools/picturemaker/rgb_image.h"

namespace picturemaker {

enum class JpegMode {
  // One interleaved scan with restart markers every restartInterval MCUs.
  BaselineWithRestarts,
  // Fourteen scans of our own script: spectral selection and successive
  // approximation, so a slow reader sees the banner sharpen in steps.
  Progressive,
};

struct JpegCoding {
  JpegMode mode = JpegMode::BaselineWithRestarts;
  int quality = 90;
  unsigned restartInterval = 0;
};

// The number of scans a progressive stream gets.
inline constexpr int kProgressiveScanCount = 14;

class JpegError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The stream: JFIF 1.02 header, an APP15 segment holding `note`, then the
// image with three YCbCr components at full resolution (no subsampling).
[[nodiscard]] std::vector<std::uint8_t> encodeJpeg(const RgbImage& image, const JpegCoding& coding,
                                                   std::string_view note);

}  // namespace picturemaker
