// SPDX-License-Identifier: MIT
// Reads a screenshot of the drill window and checks its two pictures
// against plain decodes of the committed streams:
//  - the banner's visible rows (the top ROWS) appear exactly as decoded,
//    found wherever the window put them, and its lower rows do not show;
//  - the background is the photograph stretched by nearest neighbour over
//    the client area, wherever no control covers it: at least MIN_SHARE of
//    the client area's pixels keep to that rule, and a filtered stretch of
//    the same photograph is shown to fall far short of it, so that the rule
//    tells the two apart.
//
// Usage: screen_pictures_check SCREENSHOT.png X Y WIDTH HEIGHT BACKGROUND.jpg
//                              BANNER.jpg ROWS MIN_SHARE
//   X Y WIDTH HEIGHT: the client area in the screenshot.
// Prints what it found; exits 0 when both hold, 1 when not, 2 on bad input.
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "tests/pictures/decode_jpeg.h"
#include "tests/pictures/jpeg_markers.h"

namespace {

QImage Decoded(const char* path) {
  const picturetest::DecodedPicture picture = picturetest::decodeJpeg(picturetest::readFile(path));
  QImage image(picture.width, picture.height, QImage::Format_RGB32);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const std::uint8_t* p = &picture.rgb[(static_cast<std::size_t>(y) * picture.width + x) * 3];
      image.setPixel(x, y, qRgb(p[0], p[1], p[2]));
    }
  }
  return image;
}

bool RowsMatch(const QImage& screen, QPoint at, const QImage& banner, int rows) {
  for (int y = 0; y < rows; ++y) {
    const auto* shown = reinterpret_cast<const QRgb*>(screen.constScanLine(at.y() + y)) + at.x();
    const auto* decoded = reinterpret_cast<const QRgb*>(banner.constScanLine(y));
    for (int x = 0; x < banner.width(); ++x) {
      if ((shown[x] & 0xFFFFFF) != (decoded[x] & 0xFFFFFF)) return false;
    }
  }
  return true;
}

// Where the banner's top rows show in full, if they do.
std::optional<QPoint> FindBanner(const QImage& client, const QImage& banner, int rows) {
  for (int y = 0; y + rows <= client.height(); ++y) {
    for (int x = 0; x + banner.width() <= client.width(); ++x) {
      if (RowsMatch(client, QPoint(x, y), banner, rows)) return QPoint(x, y);
    }
  }
  return std::nullopt;
}

// The share of `target`'s pixels that have the colour of the source pixel
// at their scaled place, or of one next to it.
double NearestNeighbourShare(const QImage& target, const QImage& source) {
  long long kept = 0;
  for (int y = 0; y < target.height(); ++y) {
    const int sy = y * source.height() / target.height();
    for (int x = 0; x < target.width(); ++x) {
      const int sx = x * source.width() / target.width();
      const QRgb shown = target.pixel(x, y) & 0xFFFFFF;
      bool found = false;
      for (int dy = -1; dy <= 1 && !found; ++dy) {
        for (int dx = -1; dx <= 1 && !found; ++dx) {
          const QPoint at(sx + dx, sy + dy);
          found = source.valid(at) && (source.pixel(at) & 0xFFFFFF) == shown;
        }
      }
      kept += found ? 1 : 0;
    }
  }
  return static_cast<double>(kept) / (static_cast<double>(target.width()) * target.height());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 10) {
    std::fprintf(stderr,
                 "usage: %s SCREENSHOT.png X Y WIDTH HEIGHT BACKGROUND.jpg BANNER.jpg ROWS "
                 "MIN_SHARE\n",
                 argv[0]);
    return 2;
  }
  // QImage reads PNG without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);

  const QImage screenshot = QImage(argv[1]).convertToFormat(QImage::Format_RGB32);
  const QRect clientRect(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                         std::atoi(argv[5]));
  const QImage photo = Decoded(argv[6]);
  const QImage banner = Decoded(argv[7]);
  const int rows = std::atoi(argv[8]);
  const double minShare = std::atof(argv[9]);
  if (screenshot.isNull() || photo.isNull() || banner.isNull() || clientRect.isEmpty() ||
      !screenshot.rect().contains(clientRect) || rows <= 0 || rows >= banner.height()) {
    std::fprintf(stderr, "screen_pictures_check: unreadable or inconsistent input\n");
    return 2;
  }
  const QImage client = screenshot.copy(clientRect);
  bool ok = true;

  const std::optional<QPoint> at = FindBanner(client, banner, rows);
  if (!at) {
    std::printf("banner: its top %d rows are nowhere in the client area as decoded\n", rows);
    ok = false;
  } else {
    // One row more would be row `rows` of the banner, which its box cuts off.
    const bool cut = at->y() + rows >= client.height() ||
                     !RowsMatch(client.copy(at->x(), at->y(), banner.width(), rows + 1),
                                QPoint(0, 0), banner, rows + 1);
    std::printf("banner: top %d rows exactly as decoded at %d,%d of the client area; row %d %s\n",
                rows, at->x(), at->y(), rows, cut ? "cut off" : "shows too");
    ok = ok && cut;
  }

  const double share = NearestNeighbourShare(client, photo);
  const QImage filtered =
      photo.scaled(client.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  const double filteredShare = NearestNeighbourShare(filtered, photo);
  std::printf(
      "background: %.1f%% of the client area (%dx%d) is the photograph stretched by nearest "
      "neighbour (at least %.1f%% wanted); a filtered stretch keeps to that for %.1f%%\n",
      share * 100, client.width(), client.height(), minShare * 100, filteredShare * 100);
  ok = ok && share >= minShare && filteredShare < minShare / 2;
  return ok ? 0 : 1;
}
