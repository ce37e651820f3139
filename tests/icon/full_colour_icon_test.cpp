// SPDX-License-Identifier: MIT
// The icon theme's PNG files checked with Qt's PNG plugin as an independent
// reader: each size decodes to the picture the tool drew, the 32 x 32 one is
// MAINICON's picture pixel for pixel, and averaging down keeps colours pure
// at the edges, where transparency must thin a colour out, not darken it.
#include "tools/iconmaker/full_colour_icon.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <vector>

#include "tools/iconmaker/board_picture.h"
#include "tools/iconmaker/ico_writer.h"
#include "tools/iconmaker/png_writer.h"

namespace {

using iconmaker::Canvas;
using iconmaker::Colour;
using iconmaker::RgbaImage;

QImage decode(const std::vector<std::uint8_t>& bytes, const char* format) {
  const QByteArray data(reinterpret_cast<const char*>(bytes.data()),
                        static_cast<qsizetype>(bytes.size()));
  QImage image = QImage::fromData(data, format);
  return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32);
}

QRgb RgbaAt(const RgbaImage& image, int x, int y) {
  const std::uint8_t* px = image.Pixel(x, y);
  return qRgba(px[0], px[1], px[2], px[3]);
}

TEST(FullColourIcon, EveryThemeSizeDecodesToThePictureDrawn) {
  const Canvas board = iconmaker::DrawBoardPicture();
  for (const int size : iconmaker::kThemeIconSizes) {
    SCOPED_TRACE(testing::Message() << size << " x " << size);
    const RgbaImage drawn = iconmaker::DrawIconAt(board, size);
    const QImage decoded = decode(iconmaker::EncodePng(drawn), "PNG");
    ASSERT_FALSE(decoded.isNull());
    ASSERT_EQ(decoded.width(), size);
    ASSERT_EQ(decoded.height(), size);
    int wrong = 0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        wrong += decoded.pixel(x, y) != RgbaAt(drawn, x, y) ? 1 : 0;
      }
    }
    EXPECT_EQ(wrong, 0) << "pixels that decode differently";
  }
}

TEST(FullColourIcon, ThirtyTwoIsMainIconPixelForPixel) {
  const Canvas board = iconmaker::DrawBoardPicture();
  const QImage ico = decode(iconmaker::EncodeIco(board), "ICO");
  const QImage png = decode(iconmaker::EncodePng(iconmaker::DrawIconAt(board, 32)), "PNG");
  ASSERT_FALSE(ico.isNull());
  ASSERT_FALSE(png.isNull());
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const QRgb a = ico.pixel(x, y);
      const QRgb b = png.pixel(x, y);
      // Qt gives a transparent ICO pixel whatever colour sits under the mask.
      if (qAlpha(a) == 0) {
        EXPECT_EQ(qAlpha(b), 0) << "at " << x << "," << y;
      } else {
        EXPECT_EQ(b, a) << "at " << x << "," << y;
      }
    }
  }
}

// The board's green middle and the empty top corners, at every size: a
// picture shifted, mirrored or scaled into the wrong part of the square
// loses one of them.
TEST(FullColourIcon, BoardStaysInPlaceAtEverySize) {
  const Canvas board = iconmaker::DrawBoardPicture();
  for (const int size : iconmaker::kThemeIconSizes) {
    SCOPED_TRACE(testing::Message() << size << " x " << size);
    const RgbaImage image = iconmaker::DrawIconAt(board, size);
    // (3, 14) in 32ths lies on the green board, left of the chalk.
    EXPECT_EQ(RgbaAt(image, 3 * size / 32, 14 * size / 32), qRgba(0, 128, 0, 255));
    EXPECT_EQ(qAlpha(RgbaAt(image, 0, 0)), 0);
    EXPECT_EQ(qAlpha(RgbaAt(image, size - 1, 0)), 0);
  }
}

// Red left of x = 13, transparent right of it, averaged down to sizes at which
// the edge falls inside a pixel: that pixel is red, partly transparent.
TEST(FullColourIcon, EdgesAgainstTransparencyKeepTheirColour) {
  Canvas half;
  half.FillRect(0, 0, 13, 32, Colour::Red);
  for (const int size : {22, 24, 48}) {
    SCOPED_TRACE(testing::Message() << size << " x " << size);
    const RgbaImage image = iconmaker::DrawIconAt(half, size);
    bool sawPartial = false;
    for (int x = 0; x < size; ++x) {
      const QRgb px = RgbaAt(image, x, size / 2);
      if (qAlpha(px) == 0) {
        continue;
      }
      EXPECT_EQ(qRed(px), 255) << "at x " << x;
      EXPECT_EQ(qGreen(px), 0) << "at x " << x;
      EXPECT_EQ(qBlue(px), 0) << "at x " << x;
      sawPartial = sawPartial || qAlpha(px) < 255;
    }
    EXPECT_TRUE(sawPartial) << "no pixel straddles the edge";
  }
}

}  // namespace
