// SPDX-License-Identifier: MIT
// The icon as the program gets it: the resource embedded by dorvelik_assets,
// decoded by Qt's ICO plugin, and its header fields read straight from the bytes.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cstdint>
#include <set>
#include <utility>

#include "assets/resource_paths.h"
#include "tests/icon/vga_palette.h"

namespace {

using dorvelik::assets::kMainIconPath;

// Reads the embedded resource whole. If the path cannot be opened, the result is an empty array,
// and the header tests' size assertions then fail instead of reading anything.
QByteArray embeddedBytes() {
  QFile file(QString::fromLatin1(kMainIconPath));
  if (!file.open(QIODevice::ReadOnly)) {
    return {};
  }
  return file.readAll();
}

// Alpha is compared exactly, so a partly transparent value from 1 to 254 fails both predicates, as
// a 1-bit mask allows only the two extremes.
bool isOpaque(QRgb pixel) { return qAlpha(pixel) == 255; }
bool isTransparent(QRgb pixel) { return qAlpha(pixel) == 0; }

class EmbeddedIcon : public ::testing::Test {
 protected:
  // imageCount comes from the reader's view of the whole file, while read() decodes one image. A
  // fatal ASSERT in SetUp keeps the test body from running on a null image.
  void SetUp() override {
    QImageReader reader(QString::fromLatin1(kMainIconPath));
    imageCount = reader.imageCount();
    image = reader.read();
    ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
    // Converted so that pixel() gives ARGB values that compare directly with kVgaPalette entries,
    // whatever format the ICO plugin decoded into.
    image = image.convertToFormat(QImage::Format_ARGB32);
  }

  int imageCount = 0;
  QImage image;
};

TEST_F(EmbeddedIcon, IsOne32By32Image) {
  EXPECT_EQ(imageCount, 1);
  EXPECT_EQ(image.size(), QSize(32, 32));
}

TEST_F(EmbeddedIcon, OpaquePixelsUseOnlyThe16ColourPalette) {
  std::set<QRgb> used;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      // Stops at the first partial alpha, so the palette search below only ever sees fully opaque
      // pixels.
      ASSERT_TRUE(isOpaque(pixel) || isTransparent(pixel))
          << "a 1-bit mask allows no partial transparency, at " << x << "," << y;
      if (isOpaque(pixel)) {
        ASSERT_NE(std::find(icontest::kVgaPalette.begin(), icontest::kVgaPalette.end(), pixel),
                  icontest::kVgaPalette.end())
            << std::hex << "colour " << pixel << " at " << std::dec << x << "," << y;
        used.insert(pixel);
      }
    }
  }
  // A picture rather than a blank or a solid block.
  EXPECT_GE(used.size(), 3u);
}

TEST_F(EmbeddedIcon, CornersAreTransparentAndMiddleIsOpaque) {
  // The corners at 0 and 31 assume the 32 x 32 size that IsOne32By32Image checks separately.
  for (const QPoint corner : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31)}) {
    EXPECT_TRUE(isTransparent(image.pixel(corner))) << "corner " << corner.x() << "," << corner.y();
  }
  // Rows and columns 8 to 23 inclusive form the middle 16 x 16 block, half the icon in each
  // direction.
  for (int y = 8; y < 24; ++y) {
    for (int x = 8; x < 24; ++x) {
      EXPECT_TRUE(isOpaque(image.pixel(x, y))) << "at " << x << "," << y;
    }
  }
}

TEST(EmbeddedIconAsQIcon, OffersA32By32Pixmap) {
  const QIcon icon(QString::fromLatin1(kMainIconPath));
  ASSERT_FALSE(icon.isNull());
  // Exactly one size is offered, matching the single directory entry the header tests check.
  EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(32, 32)});
  EXPECT_FALSE(icon.pixmap(32, 32).isNull());
}

// Little-endian field reads over the raw file, checked for bounds so a short
// file fails the test instead of reading past the end.
class IcoFields {
 public:
  explicit IcoFields(QByteArray bytes) : bytes_(std::move(bytes)) {}

  std::uint32_t u8(qsizetype at) const { return byte(at); }
  // Little-endian: bytes 0x20 then 0x01 give 0x0120 = 288; u32 joins two such halves the same way.
  std::uint32_t u16(qsizetype at) const { return byte(at) | byte(at + 1) << 8; }
  std::uint32_t u32(qsizetype at) const { return u16(at) | u16(at + 2) << 16; }
  qsizetype size() const { return bytes_.size(); }

 private:
  std::uint32_t byte(qsizetype at) const {
    // A non-fatal failure: the test goes on, and 0 is returned instead of reading out of range.
    EXPECT_LT(at, bytes_.size()) << "read past the end of the file";
    return at < bytes_.size() ? static_cast<std::uint8_t>(bytes_[at]) : 0u;
  }

  QByteArray bytes_;
};

TEST(EmbeddedIconHeader, DirectoryAndEntryDescribeOne16ColourImage) {
  const IcoFields f(embeddedBytes());
  // 22 bytes cover the 6-byte directory header and the one 16-byte entry, whose last field is the
  // image offset at 18.
  ASSERT_GE(f.size(), 22);

  EXPECT_EQ(f.u16(0), 0u) << "reserved";
  EXPECT_EQ(f.u16(2), 1u) << "type: icon";
  EXPECT_EQ(f.u16(4), 1u) << "image count";

  EXPECT_EQ(f.u8(6), 32u) << "width";
  EXPECT_EQ(f.u8(7), 32u) << "height";
  EXPECT_EQ(f.u8(8), 16u) << "colour count";
  EXPECT_EQ(f.u8(9), 0u) << "reserved";
  EXPECT_EQ(f.u16(10), 1u) << "planes";
  EXPECT_EQ(f.u16(12), 4u) << "bit count";
  const std::uint32_t bytesInRes = f.u32(14);
  const std::uint32_t offset = f.u32(18);
  // With offset 22 and the 744-byte image that BitmapHeaderMatchesItsData expects, the file is 766
  // bytes.
  EXPECT_EQ(offset, 22u) << "the image follows the only entry";
  EXPECT_EQ(offset + bytesInRes, static_cast<std::uint32_t>(f.size()))
      << "the image runs exactly to the end of the file";
}

TEST(EmbeddedIconHeader, BitmapHeaderMatchesItsData) {
  const IcoFields f(embeddedBytes());
  ASSERT_GE(f.size(), 22 + 40);
  // The ASSERT above only covers a header at offset 22, so any other offset relies on byte()'s
  // bounds checks.
  const qsizetype h = f.u32(18);

  EXPECT_EQ(f.u32(h + 0), 40u) << "header size";
  EXPECT_EQ(f.u32(h + 4), 32u) << "width";
  EXPECT_EQ(f.u32(h + 8), 64u) << "height of colour bitmap and mask together";
  EXPECT_EQ(f.u16(h + 12), 1u) << "planes";
  EXPECT_EQ(f.u16(h + 14), 4u) << "bit count";
  EXPECT_EQ(f.u32(h + 16), 0u) << "compression";
  // 16 and 4 bytes per row are already multiples of 4, so neither bitmap needs row padding.
  const std::uint32_t colourBytes = 32 * 16;  // 32 rows of 32 nibbles
  const std::uint32_t maskBytes = 32 * 4;     // 32 rows of 32 bits
  const std::uint32_t imageSize = f.u32(h + 20);
  // An uncompressed bitmap may leave the image size as 0, so 0 and the exact 640 are both
  // accepted.
  EXPECT_TRUE(imageSize == 0 || imageSize == colourBytes + maskBytes) << imageSize;
  const std::uint32_t coloursUsed = f.u32(h + 32);
  // 0 means the full 2^4 = 16 entries for a 4-bit bitmap.
  EXPECT_TRUE(coloursUsed == 0 || coloursUsed == 16) << coloursUsed;
  EXPECT_EQ(f.u32(h + 36), 0u) << "important colours";

  // 40 + 64 + 512 + 128 = 744, compared with the directory entry's byte count at 14.
  EXPECT_EQ(f.u32(14), 40 + 16 * 4 + colourBytes + maskBytes)
      << "header, palette, colour bitmap and mask fill the image exactly";
}

TEST(EmbeddedIconHeader, PaletteIsTheClassic16ColoursInBlueGreenRedOrder) {
  const IcoFields f(embeddedBytes());
  ASSERT_GE(f.size(), 22 + 40 + 64);
  // The palette starts right after the 40-byte info header.
  const qsizetype palette = f.u32(18) + 40;
  for (std::size_t i = 0; i < icontest::kVgaPalette.size(); ++i) {
    const qsizetype at = palette + static_cast<qsizetype>(4 * i);
    const QRgb expected = icontest::kVgaPalette[i];
    // Each entry is 4 bytes: blue, green, red, then a zero. For example, maroon 0xFF800000 must
    // appear as 00 00 80 00.
    EXPECT_EQ(f.u8(at + 0), static_cast<std::uint32_t>(qBlue(expected))) << "entry " << i;
    EXPECT_EQ(f.u8(at + 1), static_cast<std::uint32_t>(qGreen(expected))) << "entry " << i;
    EXPECT_EQ(f.u8(at + 2), static_cast<std::uint32_t>(qRed(expected))) << "entry " << i;
    EXPECT_EQ(f.u8(at + 3), 0u) << "entry " << i;
  }
}

}  // namespace
