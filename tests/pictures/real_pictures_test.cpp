// SPDX-License-Identifier: MIT
// The drill window as the program builds it, with its own two pictures: the
// banner shows exactly as a plain decode of its stream, the photograph is
// stretched by nearest neighbour over the client area, and every transparent
// label stays readable on the photograph where it really lies, on the
// screens the drill is used on.
#include <QAbstractScrollArea>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <cstdio>
#include <random>
#include <string>

#include "../support/loop_helpers.h"
#include "../window/drill_window_fixture.h"
#include "contrast.h"
#include "jpeg_streams.h"
#include "platform/controls/graphic_control.h"
#include "platform/controls/image.h"
#include "platform/controls/label.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/pictures/jpeg_image.h"
#include "stretch_check.h"
#include "tests/pictures/jpeg_markers.h"

namespace {

Bytes Asset(const char* name) {
  return picturetest::readFile((std::string(DORVELIK_ASSETS_DIR) + "/" + name).c_str());
}

QRect BoxOf(const TControl* control) {
  return QRect(control->Left(), control->Top(), control->Width(), control->Height());
}

double MeanLuminance(const QImage& canvas, const QRect& rect) {
  double sum[3] = {0, 0, 0};
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    for (int x = rect.left(); x <= rect.right(); ++x) {
      const QRgb p = canvas.pixel(x, y);
      sum[0] += qRed(p);
      sum[1] += qGreen(p);
      sum[2] += qBlue(p);
    }
  }
  const double n = static_cast<double>(rect.width()) * rect.height();
  return picturetest::Luminance(sum[0] / n, sum[1] / n, sum[2] / n);
}

struct ScreenCase {
  const char* name;
  int pixelsPerInch;
  int width, height;
};

const ScreenCase kScreens[] = {
    {"FullHdAt96", 96, 1920, 1080},
    {"FullHdAt120", 120, 1920, 1080},
    {"Xga1024x768At96", 96, 1024, 768},
    {"Xga1024x768At120", 120, 1024, 768},
};

class RealPicturesTest : public DrillWindowTest, public ::testing::WithParamInterface<ScreenCase> {
 protected:
  void SetUp() override {
    const ScreenCase& c = GetParam();
    screen_.SetPixelsPerInch(c.pixelsPerInch);
    screen_.SetWorkArea({0, 0, c.width, c.height});
    DrillWindowTest::SetUp();
    // The offscreen platform has no window manager to keep a maximised
    // window on the work area; the placement does it for a normal one.
    Form1->SetWindowState(wsNormal);
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
    const QRect workArea(0, 0, c.width, c.height);
    ASSERT_TRUE(WaitUntil([&] {
      return Window()->frameGeometry() == workArea && Form1->Image1->Width() >= c.width;
    })) << "Image1 "
        << Form1->Image1->Width() << "x" << Form1->Image1->Height();
  }

  // What the surface paints of the given picture controls alone, over the
  // whole scrollable area.
  QImage PaintedPictures(std::initializer_list<TImage*> images) {
    std::vector<TControl*> hidden;
    for (TControl* control : Form1->Controls()) {
      const bool keep = std::find(images.begin(), images.end(), control) != images.end();
      if (dynamic_cast<TGraphicControl*>(control) && !keep && control->Visible()) {
        control->SetVisible(false);
        hidden.push_back(control);
      }
    }
    const QRect area = BoxOf(Form1->Image1);
    QImage canvas(area.size(), QImage::Format_RGB32);
    {
      QPainter painter(&canvas);
      Form1->PaintControls(painter, canvas.rect());
    }
    for (TControl* control : hidden) control->SetVisible(true);
    return canvas;
  }
};

TEST_P(RealPicturesTest, TheBannerShowsItsTopRowsExactlyAsDecoded) {
  const QImage canvas = PaintedPictures({Form1->Image2});
  const QImage reference = ReferenceDecode(Asset("banner.jpg"), false);
  ASSERT_EQ(reference.size(), QSize(772, 92));
  const QRect box = BoxOf(Form1->Image2);
  const int rows = std::min(box.height(), reference.height());
  const int columns = std::min(box.width(), reference.width());
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < columns; ++x) {
      ASSERT_EQ(canvas.pixel(box.left() + x, box.top() + y), reference.pixel(x, y))
          << "banner row " << y << ", column " << x;
    }
  }
  // The rows below stay inside the box's clip.
  const QImage without = PaintedPictures({});
  EXPECT_EQ(canvas.copy(box.left(), box.bottom() + 1, columns, reference.height() - rows),
            without.copy(box.left(), box.bottom() + 1, columns, reference.height() - rows));
}

TEST_P(RealPicturesTest, ThePhotographIsStretchedByNearestNeighbour) {
  const QImage canvas = PaintedPictures({Form1->Image1});
  const QImage photo = ReferenceDecode(Asset("background.jpg"), false);
  ASSERT_EQ(photo.size(), QSize(800, 600));
  ASSERT_EQ(canvas.size(), BoxOf(Form1->Image1).size());
  const auto blended = picturetest::FirstBlendedPixel(canvas, photo);
  EXPECT_FALSE(blended) << "at " << blended->x() << "," << blended->y();
}

// The widest text each label shows in use: the factors up to "10", two-digit
// counts and a grade where the empty result labels stand.
const std::pair<const char*, const char*> kWidestCaptions[] = {
    {"Label2", "10"}, {"Label4", "10"}, {"Label8", "88"}, {"Label10", "88"}, {"Label12", "5"},
};

TEST_P(RealPicturesTest, EveryTransparentLabelStandsOutFromThePhotograph) {
  for (const auto& [name, caption] : kWidestCaptions) {
    auto* label = dynamic_cast<TLabel*>(Form1->FindComponent(name));
    ASSERT_NE(label, nullptr) << name;
    label->SetCaption(caption);
  }
  const QImage photo = PaintedPictures({Form1->Image1});
  int checked = 0;
  std::string line = GetParam().name;
  for (TControl* control : Form1->Controls()) {
    const auto* label = dynamic_cast<const TLabel*>(control);
    if (!label || !label->Transparent()) continue;
    const QRect rect = BoxOf(label).intersected(photo.rect());
    ASSERT_FALSE(rect.isEmpty()) << label->Name() << " lies off the photograph";
    const QColor text = ToQColor(label->Font().Color());
    const double ratio = picturetest::ContrastRatio(
        picturetest::Luminance(text.red(), text.green(), text.blue()), MeanLuminance(photo, rect));
    EXPECT_GE(ratio, 3.0) << label->Name() << " at " << rect.x() << "," << rect.y() << " "
                          << rect.width() << "x" << rect.height();
    char cell[48];
    std::snprintf(cell, sizeof cell, " %s %.2f", label->Name().c_str(), ratio);
    line += cell;
    ++checked;
  }
  EXPECT_EQ(checked, 12) << "the window's transparent labels";
  std::printf("%s\n", line.c_str());
}

INSTANTIATE_TEST_SUITE_P(Screens, RealPicturesTest, ::testing::ValuesIn(kScreens),
                         [](const auto& instance) { return std::string(instance.param.name); });

// Screens where the photograph's box outgrows the window, so that the window
// scrolls: covering and uncovering part of it repaints that part alone.
const ScreenCase kScrollingScreens[] = {
    {"FullHdAt192", 192, 1920, 1080},
    {"Xga1024x768At144", 144, 1024, 768},
};

class ScrolledPhotographTest : public RealPicturesTest {
 protected:
  QAbstractScrollArea* Scroller() const {
    return Window()->findChild<QAbstractScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
  }

  // The window's contents as the platform keeps them, without painting.
  QImage Shown() const {
    return Window()
        ->screen()
        ->grabWindow(Window()->winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  }
};

// The photograph alone, scrolled to where the surface is: whole, then part
// by part at random (as windows over it come and go), the screen must not
// change by a pixel.
TEST_P(ScrolledPhotographTest, RepaintingPartOfItChangesNothingOnScreen) {
  for (TControl* control : Form1->Controls()) {
    if (control != Form1->Image1) control->SetVisible(false);
  }
  QWidget* surface = Form1->ClientWidget();
  QScrollBar* across = Scroller()->horizontalScrollBar();
  QScrollBar* down = Scroller()->verticalScrollBar();
  ASSERT_GT(across->maximum(), 0) << "the window does not scroll across";
  std::mt19937 random(7);
  const auto upTo = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  for (const QPoint scrolled : {QPoint(across->maximum(), down->maximum()),
                                QPoint(across->maximum() / 2, down->maximum() / 3), QPoint(0, 0)}) {
    across->setValue(scrolled.x());
    down->setValue(scrolled.y());
    surface->repaint();
    QCoreApplication::processEvents();
    const QImage whole = Shown();
    // The surface's part in the viewport, in the surface's coordinates.
    const QRect seen(-surface->pos(), Scroller()->viewport()->size());
    for (int i = 0; i < 40; ++i) {
      const QRect update(seen.left() + upTo(seen.width()), seen.top() + upTo(seen.height()),
                         1 + upTo(i % 4 == 0 ? seen.width() : 240),
                         1 + upTo(i % 4 == 0 ? seen.height() : 180));
      surface->repaint(update);
      const QImage part = Shown();
      ASSERT_EQ(part.size(), whole.size());
      for (int y = 0; y < whole.height(); ++y) {
        const auto* expected = reinterpret_cast<const QRgb*>(whole.constScanLine(y));
        const auto* shown = reinterpret_cast<const QRgb*>(part.constScanLine(y));
        for (int x = 0; x < whole.width(); ++x) {
          ASSERT_EQ(shown[x], expected[x])
              << "scrolled by " << scrolled.x() << "," << scrolled.y() << ", repainting "
              << update.x() << "," << update.y() << " " << update.width() << "x" << update.height()
              << " of the surface: window pixel " << x << "," << y;
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScrolledPhotographTest, ::testing::ValuesIn(kScrollingScreens),
                         [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
