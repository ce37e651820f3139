// SPDX-License-Identifier: MIT
// Decoding a JPEG picture at its first draw: the pixels a plain decode with
// the intended settings gives, the depth the screen at registration decides,
// once per picture, and what a failed decoding leaves behind.
#include <gtest/gtest.h>

#include <QPainter>
#include <QSet>
#include <string>

// clang-format off
#include <cstdio>  // jpeglib.h needs FILE and size_t first
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include "../support/fixed_screen.h"
#include "jpeg_kind.h"
#include "jpeg_streams.h"
#include "platform/core/exceptions.h"
#include "platform/graphics/pictures/graphic_registry.h"
#include "platform/graphics/pictures/jpeg_image.h"
#include "platform/graphics/pictures/picture.h"
#include "platform/graphics/screen.h"

namespace {

const TJPEGImage& JpegOf(const TPicture& picture) {
  return dynamic_cast<const TJPEGImage&>(*picture.Graphic());
}

// Draws the picture once at its natural size onto a scratch canvas.
void DrawOnce(TPicture& picture) {
  QImage canvas(std::max(1, picture.Width()), std::max(1, picture.Height()), QImage::Format_RGB32);
  QPainter painter(&canvas);
  picture.Draw(painter, QRect(0, 0, picture.Width(), picture.Height()), Screen->BitsPerPixel());
}

void ExpectSamePixels(const QImage& actual, const QImage& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  ASSERT_EQ(actual.format(), expected.format());
  ASSERT_EQ(actual.colorTable(), expected.colorTable());
  for (int y = 0; y < expected.height(); ++y) {
    for (int x = 0; x < expected.width(); ++x) {
      ASSERT_EQ(actual.pixel(x, y), expected.pixel(x, y)) << "at " << x << "," << y;
    }
  }
}

// Colours as encoded, within what JPEG's losses leave of them: catches
// swapped channels or rows, which a reference decode with the same fault
// would not.
void ExpectNearTheSource(const QImage& decoded, const QImage& source, int tolerance) {
  ASSERT_EQ(decoded.size(), source.size());
  int far = 0;
  for (int y = 0; y < source.height(); ++y) {
    for (int x = 0; x < source.width(); ++x) {
      const QRgb a = decoded.pixel(x, y), b = source.pixel(x, y);
      if (std::abs(qRed(a) - qRed(b)) > tolerance || std::abs(qGreen(a) - qGreen(b)) > tolerance ||
          std::abs(qBlue(a) - qBlue(b)) > tolerance) {
        ++far;
      }
    }
  }
  // Block edges ring a little; the bulk of each block must match.
  EXPECT_LT(far, source.width() * source.height() / 10);
}

struct DecodeCase {
  const char* name;
  JpegOptions options;
  int screenBitsPerPixel;
  bool eightBit;
};

const DecodeCase kDecodeCases[] = {
    {"BaselineOnADeepScreen", {}, 24, false},
    {"ProgressiveOnADeepScreen", {.progressive = true}, 32, false},
    {"GrayscaleOnADeepScreen", {.grayscale = true}, 24, true},
    {"BaselineOnAnEightBitScreen", {}, 8, true},
    {"ProgressiveOnAFourBitScreen", {.progressive = true}, 4, true},
    {"GrayscaleOnAnEightBitScreen", {.grayscale = true}, 8, true},
};

class DecodeTest : public ::testing::TestWithParam<DecodeCase> {
 protected:
  FixedScreen screen_{96, {0, 0, 1024, 768}, GetParam().screenBitsPerPixel};
  JpegKind kind_;
};

TEST_P(DecodeTest, GivesTheReferencePixelsAtTheScreensDepth) {
  const DecodeCase& c = GetParam();
  const QImage source = BlockPattern(37, 21);
  const Bytes stream = EncodeJpeg(source, c.options);
  TPicture picture;
  picture.ReadData(JpegPayload(stream));
  ASSERT_EQ(picture.Width(), 37);
  ASSERT_EQ(picture.Height(), 21);
  EXPECT_EQ(JpegOf(picture).Grayscale(), c.options.grayscale);
  ASSERT_EQ(JpegOf(picture).Bitmap(), nullptr) << "decoded before the first draw";

  DrawOnce(picture);
  const TBitmap* bitmap = JpegOf(picture).Bitmap();
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->PixelFormat(), c.eightBit ? TPixelFormat::pf8bit : TPixelFormat::pf24bit);
  if (c.eightBit) {
    EXPECT_GT(bitmap->PaletteSize(), 1);
    EXPECT_LE(bitmap->PaletteSize(), 236);
  } else {
    EXPECT_EQ(bitmap->PaletteSize(), 0);
  }
  ExpectSamePixels(bitmap->Image(), ReferenceDecode(stream, c.eightBit));
  const QImage sourceSeen =
      c.options.grayscale ? source.convertToFormat(QImage::Format_Grayscale8) : source;
  ExpectNearTheSource(bitmap->Image(), sourceSeen.convertToFormat(QImage::Format_RGB32),
                      c.eightBit ? 60 : 24);
}

INSTANTIATE_TEST_SUITE_P(Streams, DecodeTest, ::testing::ValuesIn(kDecodeCases),
                         [](const auto& instance) { return std::string(instance.param.name); });

// A stretched copy keeps to the bitmap's own colours, except on a display
// shallower than the bitmap, where neighbours are blended.
struct StretchCase {
  const char* name;
  int screenBitsPerPixel;
  bool blended;
};

const StretchCase kStretchCases[] = {
    {"DeepScreen", 24, false},
    {"EightBitScreen", 8, false},
    {"FourBitScreen", 4, true},
    {"OneBitScreen", 1, true},
};

class StretchTest : public ::testing::TestWithParam<StretchCase> {
 protected:
  FixedScreen screen_{96, {0, 0, 1024, 768}, GetParam().screenBitsPerPixel};
  JpegKind kind_;
};

TEST_P(StretchTest, BlendsOnlyOnADisplayShallowerThanTheBitmap) {
  TPicture picture;
  picture.ReadData(JpegPayload(EncodeJpeg(BlockPattern(16, 16))));
  QImage canvas(16 * 5, 16 * 5, QImage::Format_RGB32);
  {
    QPainter painter(&canvas);
    picture.Draw(painter, canvas.rect(), Screen->BitsPerPixel());
  }
  const QImage& bitmap = JpegOf(picture).Bitmap()->Image();
  QSet<QRgb> own;
  for (int y = 0; y < bitmap.height(); ++y) {
    for (int x = 0; x < bitmap.width(); ++x) own.insert(bitmap.pixel(x, y));
  }
  int foreign = 0;
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) foreign += own.contains(canvas.pixel(x, y)) ? 0 : 1;
  }
  if (GetParam().blended) {
    EXPECT_GT(foreign, canvas.width() * canvas.height() / 10);
  } else {
    EXPECT_EQ(foreign, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Displays, StretchTest, ::testing::ValuesIn(kStretchCases),
                         [](const auto& instance) { return std::string(instance.param.name); });

class JpegPictureTest : public ::testing::Test {
 protected:
  FixedScreen screen_{96, {0, 0, 1024, 768}};
  JpegKind kind_;
};

TEST_F(JpegPictureTest, IsRegisteredUnderBothExtensions) {
  const auto& formats = RegisteredFileFormats();
  ASSERT_EQ(formats.size(), 2u);
  EXPECT_EQ(formats[0].extension, "jpeg");
  EXPECT_EQ(formats[1].extension, "jpg");
  for (const PictureFileFormat& format : formats) {
    EXPECT_EQ(format.description, "JPEG Image File");
    EXPECT_EQ(format.className, "TJPEGImage");
  }
  UnregisterJPEGImage();
  EXPECT_TRUE(RegisteredFileFormats().empty());
  EXPECT_EQ(FindGraphicClass("TJPEGImage"), nullptr);
}

TEST_F(JpegPictureTest, KeepsACopyOfItsStream) {
  const Bytes stream = EncodeJpeg(BlockPattern(8, 8));
  Bytes payload = JpegPayload(stream);
  TPicture picture;
  picture.ReadData(payload);
  payload.assign(payload.size(), 0);
  const auto copy = JpegOf(picture).Stream();
  EXPECT_EQ(Bytes(copy.begin(), copy.end()), stream);
  DrawOnce(picture);
  EXPECT_EQ(JpegOf(picture).Bitmap()->Width(), 8);
}

TEST_F(JpegPictureTest, DecodesOnceWhateverTheDrawsAfterwards) {
  TPicture picture;
  picture.ReadData(JpegPayload(EncodeJpeg(BlockPattern(16, 16))));
  const int before = TJPEGImage::DecodeCount();
  DrawOnce(picture);
  const TBitmap* bitmap = JpegOf(picture).Bitmap();
  QImage canvas(50, 50, QImage::Format_RGB32);
  QPainter painter(&canvas);
  for (const QRect rect : {QRect(0, 0, 50, 50), QRect(3, 4, 5, 6), QRect(-10, -10, 80, 20)}) {
    picture.Draw(painter, rect, Screen->BitsPerPixel());
  }
  EXPECT_EQ(TJPEGImage::DecodeCount(), before + 1);
  EXPECT_EQ(JpegOf(picture).Bitmap(), bitmap);
}

// An empty stream reads as a picture of 0 x 0 without touching the library;
// the library refuses it at the first draw, and that draw is the only try.
TEST_F(JpegPictureTest, AnEmptyStreamFailsAtItsFirstDrawOnly) {
  TPicture picture;
  picture.ReadData(JpegPayload({}));
  ASSERT_NE(picture.Graphic(), nullptr);
  EXPECT_EQ(picture.Width(), 0);
  EXPECT_EQ(picture.Height(), 0);

  const int before = TJPEGImage::DecodeCount();
  try {
    DrawOnce(picture);
    ADD_FAILURE() << "drew an empty stream";
  } catch (const EJPEG& e) {
    EXPECT_EQ(e.Message(), "JPEG error #42");
    EXPECT_STREQ(e.ClassName(), "EJPEG");
    EXPECT_NE(dynamic_cast<const EInvalidGraphic*>(&e), nullptr);
  }
  ASSERT_NE(JpegOf(picture).Bitmap(), nullptr);
  EXPECT_TRUE(JpegOf(picture).Bitmap()->Empty());
  EXPECT_NO_THROW(DrawOnce(picture));
  EXPECT_EQ(TJPEGImage::DecodeCount(), before + 1);
}

// A stream that ends inside its coded data only earns a warning: the picture
// keeps its full size and shows what the library delivered, silently.
TEST_F(JpegPictureTest, AStreamEndingEarlyDecodesWithoutAWord) {
  const Bytes whole = EncodeJpeg(BlockPattern(64, 64));
  const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() * 2 / 3));
  TPicture picture;
  picture.ReadData(JpegPayload(cut));
  EXPECT_NO_THROW(DrawOnce(picture));
  const TBitmap* bitmap = JpegOf(picture).Bitmap();
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->Width(), 64);
  EXPECT_EQ(bitmap->Height(), 64);
  // The top rows came from real data.
  EXPECT_EQ(bitmap->Image().copy(0, 0, 64, 8), ReferenceDecode(whole, false).copy(0, 0, 64, 8));
}

// The stream's own start-of-scan segment, marker and header, as it stands.
Bytes ScanHeader(const Bytes& stream) {
  for (std::size_t i = 2; i + 3 < stream.size(); ++i) {
    if (stream[i] == 0xFF && stream[i + 1] == 0xDA) {
      const std::size_t length = stream[i + 2] << 8 | stream[i + 3];
      return Bytes(stream.begin() + static_cast<std::ptrdiff_t>(i),
                   stream.begin() + static_cast<std::ptrdiff_t>(i + 2 + length));
    }
  }
  return {};
}

// The coded data breaks off into a second scan, which a one-scan image may
// not have: the library fills the rows it has, then fails while finishing.
// The picture keeps those rows and the failure is not tried again.
TEST_F(JpegPictureTest, AnErrorAfterTheRowsKeepsWhatWasDecoded) {
  const Bytes whole = EncodeJpeg(BlockPattern(64, 64));
  const Bytes scan = ScanHeader(whole);
  ASSERT_FALSE(scan.empty());
  Bytes broken(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2));
  broken.insert(broken.end(), scan.begin(), scan.end());
  broken.insert(broken.end(), {0x00, 0x00, 0xFF, 0xD9});

  TPicture picture;
  picture.ReadData(JpegPayload(broken));
  const int before = TJPEGImage::DecodeCount();
  try {
    DrawOnce(picture);
    ADD_FAILURE() << "a second scan in a one-scan image went unnoticed";
  } catch (const EJPEG& e) {
    EXPECT_EQ(e.Message(), "JPEG error #" + std::to_string(JERR_EOI_EXPECTED));
  }
  const TBitmap* bitmap = JpegOf(picture).Bitmap();
  ASSERT_NE(bitmap, nullptr);
  ASSERT_EQ(bitmap->Width(), 64);
  ASSERT_EQ(bitmap->Height(), 64);
  EXPECT_EQ(bitmap->Image().copy(0, 0, 64, 8), ReferenceDecode(whole, false).copy(0, 0, 64, 8));

  EXPECT_NO_THROW(DrawOnce(picture));
  EXPECT_EQ(JpegOf(picture).Bitmap(), bitmap);
  EXPECT_EQ(TJPEGImage::DecodeCount(), before + 1);
}

}  // namespace
