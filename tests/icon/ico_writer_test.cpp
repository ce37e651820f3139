// SPDX-License-Identifier: MIT
// The encoder checked against Qt's ICO plugin as an independent reader: small
// fixture pictures are encoded and decoded again, which catches a flipped row
// order, swapped nibbles, a misplaced mask bit or a palette in the wrong order.
#include "tools/iconmaker/ico_writer.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <optional>
#include <vector>

#include "tests/icon/vga_palette.h"

namespace {

using iconmaker::Canvas;
using iconmaker::Colour;

QImage decode(const std::vector<std::uint8_t>& bytes) {
  const QByteArray data(reinterpret_cast<const char*>(bytes.data()),
                        static_cast<qsizetype>(bytes.size()));
  QImage image = QImage::fromData(data, "ICO");
  return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32);
}

TEST(IcoWriter, EveryPaletteIndexDecodesToItsClassicColour) {
  Canvas canvas;
  for (int i = 0; i < 16; ++i) {
    canvas.Plot(i, 0, static_cast<Colour>(i));
  }
  const QImage image = decode(iconmaker::EncodeIco(canvas));
  ASSERT_FALSE(image.isNull());
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(image.pixel(i, 0), icontest::kVgaPalette[i]) << "index " << i;
  }
}

// One sparse picture probed at chosen pixels. The opaque pixels sit in the
// corners (row order, left/right), side by side in one byte (nibble order) and
// in the middle of a mask byte; the transparent probes sit right next to them.
TEST(IcoWriter, PixelsDecodeWhereTheyWereDrawn) {
  Canvas canvas;
  canvas.Plot(0, 0, Colour::Red);
  canvas.Plot(1, 0, Colour::Aqua);
  canvas.Plot(31, 0, Colour::Lime);
  canvas.Plot(0, 31, Colour::Blue);
  canvas.Plot(31, 31, Colour::Yellow);
  canvas.FillRect(8, 12, 8, 1, Colour::Navy);
  canvas.Clear(13, 12);
  const QImage image = decode(iconmaker::EncodeIco(canvas));
  ASSERT_FALSE(image.isNull());

  struct Probe {
    int x;
    int y;
    std::optional<QRgb> expected;  // nullopt: transparent
  };
  const Probe probes[] = {
      {0, 0, 0xFFFF0000u},    // red, top left
      {1, 0, 0xFF00FFFFu},    // aqua, low nibble of the same byte
      {2, 0, std::nullopt},   //
      {31, 0, 0xFF00FF00u},   // lime, top right
      {30, 0, std::nullopt},  //
      {0, 31, 0xFF0000FFu},   // blue, bottom left
      {0, 30, std::nullopt},  //
      {31, 31, 0xFFFFFF00u},  // yellow, bottom right
      {12, 12, 0xFF000080u},  // navy, either side of the hole
      {13, 12, std::nullopt}, {14, 12, 0xFF000080u},  {7, 12, std::nullopt},
      {16, 12, std::nullopt}, {12, 11, std::nullopt}, {12, 13, std::nullopt},
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(testing::Message() << "at " << p.x << "," << p.y);
    const QRgb actual = image.pixel(p.x, p.y);
    if (p.expected) {
      EXPECT_EQ(actual, *p.expected) << std::hex << actual;
    } else {
      EXPECT_EQ(qAlpha(actual), 0) << std::hex << actual;
    }
  }
}

// Windows draws an icon by ANDing the screen with the mask and XORing the
// colour bitmap over it, so a transparent pixel must carry black or it would
// tint the background. Qt ignores that, hence the raw bytes are checked here.
TEST(IcoWriter, TransparentPixelsCarryBlackAndSetMaskBits) {
  struct FillCase {
    const char* name;
    std::optional<Colour> fill;  // nullopt: leave everything transparent
    std::uint8_t colourByte;
    std::uint8_t maskByte;
  };
  const FillCase cases[] = {
      {"transparent", std::nullopt, 0x00, 0xFF},
      {"white", Colour::White, 0xFF, 0x00},
      {"maroon", Colour::Maroon, 0x11, 0x00},
  };
  namespace layout = iconmaker::ico_layout;
  const std::size_t colourStart =
      layout::kImageOffset + layout::kInfoHeaderSize + layout::kPaletteBytes;
  const std::size_t maskStart = colourStart + layout::kXorBytes;

  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas canvas;
    if (c.fill) {
      canvas.FillRect(0, 0, 32, 32, *c.fill);
    }
    const std::vector<std::uint8_t> bytes = iconmaker::EncodeIco(canvas);
    ASSERT_EQ(bytes.size(), layout::kFileBytes);
    const std::vector<std::uint8_t> colour(bytes.begin() + colourStart, bytes.begin() + maskStart);
    const std::vector<std::uint8_t> mask(bytes.begin() + maskStart, bytes.end());
    EXPECT_EQ(colour, std::vector<std::uint8_t>(layout::kXorBytes, c.colourByte));
    EXPECT_EQ(mask, std::vector<std::uint8_t>(layout::kAndBytes, c.maskByte));
  }
}

}  // namespace
