// SPDX-License-Identifier: MIT
// An unfiltered stretch of a bitmap, painted the way the window paints it:
// the painter shifted by the control's place and the scroll offset, clipped
// to the control's box and to whatever part of the window is being
// repainted. Each screen pixel must take the same source pixel however small
// or large the repainted part is, or covering and uncovering a window leaves
// seams in the photograph; and that source pixel is the one under the
// target pixel's centre.
#include <gtest/gtest.h>

#include <QHash>
#include <QImage>
#include <QPainter>
#include <cstdint>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/graphics/pictures/bitmap.h"

namespace {

// Every source pixel gets a colour of its own, so that a target pixel tells
// which source pixel it came from.
TBitmap DistinctPixels(QSize size, TPixelFormat format) {
  TBitmap bitmap;
  bitmap.SetPixelFormat(format);
  EXPECT_TRUE(bitmap.SetSize(size.width(), size.height()));
  if (format == TPixelFormat::pf8bit) {
    // At most 256 pixels: one palette entry each.
    std::vector<QRgb> palette;
    for (int i = 0; i < size.width() * size.height(); ++i) {
      palette.push_back(qRgb(i, 255 - i, (i * 37) & 0xFF));
    }
    EXPECT_TRUE(bitmap.SetPalette(palette));
    for (int y = 0; y < size.height(); ++y) {
      for (int x = 0; x < size.width(); ++x) {
        bitmap.ScanLine(y)[x] = static_cast<std::uint8_t>(y * size.width() + x);
      }
    }
  } else {
    for (int y = 0; y < size.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(bitmap.ScanLine(y));
      for (int x = 0; x < size.width(); ++x) {
        row[x] = qRgb(x & 0xFF, y & 0xFF, (x >> 8) << 4 | (y >> 8));
      }
    }
  }
  return bitmap;
}

// A colour no source pixel has.
constexpr QRgb kUntouched = 0xFF010203;

struct StretchCase {
  const char* name;
  QSize source;
  TPixelFormat format;
  // The bitmap's place in its control, as the control computes it.
  QRect target;
  // The control's box, which clips the drawing.
  QSize box;
  // The part of the window on screen.
  QSize screen;
  // Where the box's top left corner is on screen: its place in the window
  // less the scroll offset.
  std::vector<QPoint> boxOnScreen;
  // Device pixels per window pixel: everything above is in window pixels.
  int devicePixelRatio = 1;
};

// 1305 x 651 is the photograph's box as designed at 120 px/inch.
const StretchCase kCases[] = {
    // 192 px/inch: the box grows by 1.6 and is wider than a 1920 x 1080 screen.
    {"PhotographAt192PixelsPerInch",
     {800, 600},
     TPixelFormat::pf24bit,
     {0, 0, 2088, 1042},
     {2088, 1042},
     {1920, 1040},
     {{0, 0}, {-168, -2}, {-97, -1}}},
    // 144 px/inch on 1024 x 768, scrolled to the bottom right and half way.
    {"PhotographAt144PixelsPerInchScrolled",
     {800, 600},
     TPixelFormat::pf24bit,
     {0, 0, 1566, 781},
     {1566, 781},
     {1024, 750},
     {{0, 0}, {-542, -31}, {-271, -15}}},
    {"SmallPatternOverTheDesignedBox",
     {16, 12},
     TPixelFormat::pf24bit,
     {0, 0, 1305, 651},
     {1305, 651},
     {1305, 651},
     {{0, 0}, {-3, -7}}},
    {"Shrunk",
     {800, 600},
     TPixelFormat::pf24bit,
     {0, 0, 533, 347},
     {533, 347},
     {640, 480},
     {{0, 0}, {53, 71}, {-101, -13}}},
    // A target larger than the box, reaching past it on every side.
    {"TargetStartingOutsideItsBox",
     {37, 21},
     TPixelFormat::pf24bit,
     {-61, -40, 733, 411},
     {611, 331},
     {640, 400},
     {{0, 0}, {17, 29}}},
    {"PaletteBitmap",
     {16, 16},
     TPixelFormat::pf8bit,
     {0, 0, 397, 283},
     {397, 283},
     {400, 300},
     {{0, 0}, {-7, -3}}},
    // A Wayland output at a scale of 2: the box of 192 px/inch in window
    // pixels, each of them two device pixels across, on 960 x 520.
    {"PhotographAtAScaleOf2",
     {800, 600},
     TPixelFormat::pf24bit,
     {0, 0, 1044, 521},
     {1044, 521},
     {960, 520},
     {{0, 0}, {-84, -1}, {-41, 0}},
     2},
    {"PaletteBitmapAtAScaleOf2",
     {16, 16},
     TPixelFormat::pf8bit,
     {-5, -3, 197, 139},
     {190, 140},
     {200, 150},
     {{0, 0}, {-7, -3}, {3, 1}},
     2},
    // At its natural size in window pixels, twice that in device pixels.
    {"NaturalSizeAtAScaleOf2",
     {37, 21},
     TPixelFormat::pf24bit,
     {0, 0, 37, 21},
     {37, 21},
     {50, 30},
     {{0, 0}, {5, 3}},
     2},
};

// Names the case when a test fails, rather than dumping its bytes.
void PrintTo(const StretchCase& c, std::ostream* out) { *out << c.name; }

class UnfilteredStretchTest : public ::testing::TestWithParam<StretchCase> {
 protected:
  void SetUp() override {
    const StretchCase& c = GetParam();
    bitmap_ = DistinctPixels(c.source, c.format);
    const QImage& source = bitmap_.Image();
    for (int y = 0; y < source.height(); ++y) {
      for (int x = 0; x < source.width(); ++x) sourceOf_.insert(source.pixel(x, y), QPoint(x, y));
    }
  }

  // The screen after the box at `boxOnScreen` painted the part `update` of
  // it, as the window's paint does; the whole screen when `update` is null.
  // In device pixels.
  QImage Paint(QPoint boxOnScreen, const QRect& update = QRect()) const {
    const StretchCase& c = GetParam();
    QImage screen(c.screen * c.devicePixelRatio, QImage::Format_RGB32);
    screen.setDevicePixelRatio(c.devicePixelRatio);
    screen.fill(kUntouched);
    QPainter painter(&screen);
    if (!update.isNull()) painter.setClipRect(update);
    painter.translate(boxOnScreen);
    painter.setClipRect(QRect(QPoint(0, 0), c.box), Qt::IntersectClip);
    bitmap_.Draw(painter, c.target);
    return screen;
  }

  // The device pixels of a rectangle in window pixels.
  static QRect InDevicePixels(const QRect& rect) {
    const int ratio = GetParam().devicePixelRatio;
    return {rect.topLeft() * ratio, rect.size() * ratio};
  }

  // What a screen pixel shows: "source x,y", or what else it is.
  std::string Describe(QRgb colour) const {
    if (colour == kUntouched) return "nothing";
    const auto found = sourceOf_.find(colour);
    if (found == sourceOf_.end()) return "a colour of no source pixel";
    std::ostringstream text;
    text << "source " << found->x() << "," << found->y();
    return text.str();
  }

  TBitmap bitmap_;
  QHash<QRgb, QPoint> sourceOf_;
};

// Source index `s` (of `sourceLength`) covers the target pixels whose centres
// fall in [s, s + 1) once scaled back: s * T <= (i + 1/2) * S < (s + 1) * T,
// doubled to stay in integers.
bool CoversCentreOf(int s, int i, int sourceLength, int targetLength) {
  const std::int64_t centre = (2 * std::int64_t{i} + 1) * sourceLength;
  return 2 * std::int64_t{s} * targetLength <= centre &&
         centre < 2 * (std::int64_t{s} + 1) * targetLength;
}

TEST_P(UnfilteredStretchTest, EachTargetPixelTakesTheSourcePixelUnderItsCentre) {
  const StretchCase& c = GetParam();
  const QRect boxClip = QRect(QPoint(0, 0), c.box) & c.target;
  const QRect target = InDevicePixels(c.target);
  for (const QPoint at : c.boxOnScreen) {
    const QImage screen = Paint(at);
    const QPoint boxAt = at * c.devicePixelRatio;
    const QRect visible = InDevicePixels(boxClip.translated(at)) & screen.rect();
    for (int y = 0; y < screen.height(); ++y) {
      for (int x = 0; x < screen.width(); ++x) {
        const QRgb shown = screen.pixel(x, y);
        if (!visible.contains(x, y)) {
          ASSERT_EQ(shown, kUntouched) << "outside the box at " << x << "," << y;
          continue;
        }
        const auto source = sourceOf_.find(shown);
        ASSERT_NE(source, sourceOf_.end()) << "box at " << at.x() << "," << at.y() << ", screen "
                                           << x << "," << y << ": " << Describe(shown);
        const int tx = x - boxAt.x() - target.left(), ty = y - boxAt.y() - target.top();
        ASSERT_TRUE(CoversCentreOf(source->x(), tx, c.source.width(), target.width()) &&
                    CoversCentreOf(source->y(), ty, c.source.height(), target.height()))
            << "box at " << at.x() << "," << at.y() << ": target pixel " << tx << "," << ty
            << " shows " << Describe(shown);
      }
    }
  }
}

// Rectangles of every size, anywhere on the screen, some reaching past the
// box or the screen's edge.
std::vector<QRect> UpdateRectangles(QSize screen, unsigned seed) {
  std::mt19937 random(seed);
  const auto upTo = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  std::vector<QRect> rectangles;
  for (int i = 0; i < 48; ++i) {
    // Mostly small, as when a dialog or a menu goes away, some large.
    const int most = i % 4 == 0 ? screen.width() : 160;
    const QSize size(1 + upTo(most), 1 + upTo(i % 4 == 0 ? screen.height() : 120));
    rectangles.emplace_back(QPoint(upTo(screen.width() + 20) - 10, upTo(screen.height() + 20) - 10),
                            size);
  }
  // The column and the row at the screen's far edges alone.
  rectangles.emplace_back(screen.width() - 1, 0, 1, screen.height());
  rectangles.emplace_back(0, screen.height() - 1, screen.width(), 1);
  return rectangles;
}

TEST_P(UnfilteredStretchTest, APartialRepaintShowsWhatTheWholeOneShows) {
  const StretchCase& c = GetParam();
  unsigned seed = 1;
  for (const QPoint at : c.boxOnScreen) {
    const QImage whole = Paint(at);
    for (const QRect& update : UpdateRectangles(c.screen, seed++)) {
      const QImage part = Paint(at, update);
      // The update rectangle and a ring of one pixel around it.
      const QRect updated = InDevicePixels(update);
      const QRect checked = updated.adjusted(-1, -1, 1, 1) & part.rect();
      for (int y = checked.top(); y <= checked.bottom(); ++y) {
        for (int x = checked.left(); x <= checked.right(); ++x) {
          const QRgb expected = updated.contains(x, y) ? whole.pixel(x, y) : kUntouched;
          ASSERT_EQ(part.pixel(x, y), expected)
              << "box at " << at.x() << "," << at.y() << ", repainting " << update.x() << ","
              << update.y() << " " << update.width() << "x" << update.height() << ": screen " << x
              << "," << y << " shows " << Describe(part.pixel(x, y)) << " instead of "
              << Describe(expected);
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, UnfilteredStretchTest, ::testing::ValuesIn(kCases),
                         [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
