// SPDX-License-Identifier: MIT
// libFuzzer target for a stored picture value as the window's image controls
// take it: read (class name, length, stream copy, JPEG header), then drawn
// twice, which decodes at the first draw. The first input byte picks the
// screen depth at registration (odd: 8 bits, so the quantising path runs).
// Any bytes must either be refused with an Exception of our family or give a
// picture; a crash, a read outside the input, a leak of the decompressor or
// a second decoding is a fault.
#include <QImage>
#include <QPainter>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "fuzz/form_tree_checks.h"
#include "platform/core/exceptions.h"
#include "platform/graphics/pictures/jpeg_image.h"
#include "platform/graphics/pictures/picture.h"
#include "platform/graphics/pictures/picture_data_reader.h"
#include "platform/graphics/screen.h"

namespace {

constexpr const char* kFuzzer = "ReadPicture";

// Pictures larger than this are read but not decoded: the bitmap and the
// library's buffers would pass the run's allocation limit, which is no fault.
constexpr long long kMaxDecodedPixels = 1 << 20;

class DepthOnlyScreen final : public ScreenMetrics {
 public:
  int PixelsPerInch() const override { return 96; }
  TRect WorkArea() const override { return {0, 0, 1024, 768}; }
  int BitsPerPixel() const override { return bitsPerPixel; }
  int bitsPerPixel = 24;
};

// Exceptions of our family are the expected refusals; anything else is not.
template <class Step>
bool Refused(Step&& step) {
  try {
    step();
    return false;
  } catch (const Exception& error) {
    if (error.Message().empty()) FuzzFailure(kFuzzer, "refused with an empty message");
    return true;
  } catch (const std::exception& error) {
    FuzzFailure(kFuzzer, "threw " + DescribeException(error));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static DepthOnlyScreen screen;
  static const bool ready = [] {
    TScreen::SetMetrics(&screen);
    // Reservations beyond what the run may allocate count as out of memory.
    PictureDataReader::SetReservationLimit(16 << 20);
    return true;
  }();
  (void)ready;
  if (size == 0) return 0;
  screen.bitsPerPixel = (data[0] & 1) ? 8 : 24;
  UnregisterJPEGImage();
  RegisterJPEGImage(Screen->BitsPerPixel());

  TPicture picture;
  if (Refused([&] { picture.ReadData(std::span(data + 1, size - 1)); })) return 0;
  if (picture.Width() < 0 || picture.Height() < 0) FuzzFailure(kFuzzer, "negative size");
  if (static_cast<long long>(picture.Width()) * picture.Height() > kMaxDecodedPixels) return 0;

  const int before = TJPEGImage::DecodeCount();
  QImage canvas(16, 16, QImage::Format_RGB32);
  QPainter painter(&canvas);
  Refused([&] { picture.Draw(painter, QRect(0, 0, 16, 16), Screen->BitsPerPixel()); });
  if (Refused([&] { picture.Draw(painter, QRect(-3, 2, 40, 9), Screen->BitsPerPixel()); })) {
    FuzzFailure(kFuzzer, "the second draw failed again");
  }
  if (picture.Graphic() && TJPEGImage::DecodeCount() != before + 1) {
    FuzzFailure(kFuzzer,
                "decoded " + std::to_string(TJPEGImage::DecodeCount() - before) + " times");
  }
  return 0;
}
