// SPDX-License-Identifier: MIT
// Painting, roughly: transparent labels paint only their glyphs, Label13
// fills its box, a shrinking label leaves nothing of its old text on screen,
// and a disabled button does not paint its caption in its own colour. One
// picture of the whole window is saved for a person to look at.
#include <QEvent>
#include <QFontMetrics>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <functional>

#include "drill_window_fixture.h"
#include "pixels.h"

namespace {

// Counts the paint events a widget gets, to wait for a repaint to be done.
class PaintCounter final : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) : widget_(widget) { widget->installEventFilter(this); }
  ~PaintCounter() override {
    if (widget_) widget_->removeEventFilter(this);
  }
  int Count() const { return count_; }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count_;
    return false;
  }

 private:
  QPointer<QWidget> widget_;
  int count_ = 0;
};

QRect BoxOf(const TControl* control) {
  return QRect(control->Left(), control->Top(), control->Width(), control->Height());
}

// Whether `pixel` lies between `from` and `to`, as an antialiased edge of a
// glyph in colour `to` drawn over `from` does.
bool IsBlend(QColor pixel, QColor from, QColor to, double tolerance = 12.0) {
  const double d[3] = {double(to.red() - from.red()), double(to.green() - from.green()),
                       double(to.blue() - from.blue())};
  const double p[3] = {double(pixel.red() - from.red()), double(pixel.green() - from.green()),
                       double(pixel.blue() - from.blue())};
  const double length2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
  double t = length2 > 0 ? (p[0] * d[0] + p[1] * d[1] + p[2] * d[2]) / length2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  double distance2 = 0;
  for (int i = 0; i < 3; ++i) distance2 += (p[i] - t * d[i]) * (p[i] - t * d[i]);
  return std::sqrt(distance2) <= tolerance;
}

bool IsRed(QColor pixel) { return pixel.red() > 160 && pixel.green() < 90 && pixel.blue() < 90; }

class PaintingTest : public DrillWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(DrillWindowTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
  }

  QWidget* Client() const { return Form1->ClientWidget(); }

  // What the window system shows: the window's backing store, which holds
  // only what was actually repainted.
  QImage OnScreen() const {
    return Window()
        ->screen()
        ->grabWindow(Window()->winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  }

  // Clicks and waits until the client area has been repainted.
  void ClickAndRepaint(TBitBtn* button) {
    PaintCounter paints(Client());
    Click(button);
    ASSERT_TRUE(QTest::qWaitFor([&] { return paints.Count() > 0; }, 2000));
    QCoreApplication::processEvents();
  }
};

// Over a window colour that no control uses, so that a label filling its box
// with its own colour (clBtnFace) would show.
TEST_F(PaintingTest, TransparentLabelsPaintOnlyTheirGlyphs) {
  Form1->Image1->SetVisible(false);  // the window itself beneath, not the photograph
  Form1->SetColor(RGBColor(0, 128, 0));
  for (TLabel* label : {Form1->Label1, Form1->Label2, Form1->Label3, Form1->Label7, Form1->Label9,
                        Form1->Label11}) {
    SCOPED_TRACE(label->Name());
    ASSERT_TRUE(label->Transparent());
    const QRect box = BoxOf(label);
    label->SetVisible(false);
    const QImage beneath = Rendered(Client());
    label->SetVisible(true);
    const QImage shown = Rendered(Client());
    const QColor ink = ToQColor(label->Font().Color());

    int glyph = 0;
    int untouched = 0;
    int foreign = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
      for (int x = box.left(); x <= box.right(); ++x) {
        const QColor under = beneath.pixelColor(x, y);
        const QColor pixel = shown.pixelColor(x, y);
        if (Same(pixel, under)) {
          ++untouched;
        } else if (IsBlend(pixel, under, ink)) {
          ++glyph;
        } else {
          ++foreign;
        }
      }
    }
    EXPECT_GT(glyph, 0) << "no glyph painted";
    EXPECT_EQ(foreign, 0) << "pixels in neither the ink nor what lies beneath";
    // Around the glyphs the window shows through.
    EXPECT_GT(untouched, box.width() * box.height() / 3);
    EXPECT_EQ(beneath.pixel(box.topLeft()), qRgb(0, 128, 0));
    EXPECT_EQ(shown.pixel(box.topLeft()), qRgb(0, 128, 0));
  }
}

TEST_F(PaintingTest, Label13FillsItsWholeBoxIncludingTheBlanks) {
  Form1->Image1->SetVisible(false);  // the window's colour around the box
  const QImage image = Rendered(Client());
  TLabel* label = Form1->Label13;
  const QRect box = BoxOf(label);
  const QColor fill = ToQColor(clInactiveBorder);
  const QColor ink = ToQColor(clRed);

  EXPECT_EQ(CountPixels(image, box, [&](QColor c) { return !IsBlend(c, fill, ink); }), 0);
  for (const QPoint corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()}) {
    EXPECT_EQ(image.pixel(corner), fill.rgb()) << corner.x() << "," << corner.y();
  }
  // Two blanks on either side of the title: the outer one is bare fill
  // whatever the face (a glyph may overhang into the inner one).
  const int blank = QFontMetrics(label->Font().ToQFont()).horizontalAdvance(QLatin1Char(' '));
  ASSERT_GT(blank, 0);
  const QRect leftBlanks(box.left(), box.top(), blank, box.height());
  const QRect rightBlanks(box.right() - blank + 1, box.top(), blank, box.height());
  EXPECT_EQ(CountPixels(image, leftBlanks, [&](QColor c) { return !Same(c, fill); }), 0);
  EXPECT_EQ(CountPixels(image, rightBlanks, [&](QColor c) { return !Same(c, fill); }), 0);
  EXPECT_GT(CountPixels(image, box, [](QColor c) { return IsRed(c); }), 0);
  // The fill stops at the box.
  const QColor window = ToQColor(Form1->Color());
  if (!Same(window, fill)) {
    EXPECT_EQ(image.pixel(box.left() - 1, box.top()), window.rgb());
    EXPECT_EQ(image.pixel(box.right() + 1, box.bottom()), window.rgb());
    EXPECT_EQ(image.pixel(box.left(), box.bottom() + 1), window.rgb());
  }
}

// The screen is checked, not a fresh rendering: what matters is that the old
// rectangle was repainted when the text got shorter.
TEST_F(PaintingTest, AShorterTextLeavesNothingOfTheOldOne) {
  clock_.Set(kDraws10x2);
  ASSERT_NO_FATAL_FAILURE(ClickAndRepaint(Form1->BitBtn1));
  ASSERT_EQ(Form1->Label4->Caption(), "10");
  const QRect oldBox = BoxOf(Form1->Label4);
  ASSERT_GT(CountPixels(OnScreen(), oldBox, IsRed), 0) << "\"10\" never reached the screen";

  clock_.Set(kDraws0x0);
  ASSERT_NO_FATAL_FAILURE(ClickAndRepaint(Form1->BitBtn1));
  ASSERT_EQ(Form1->Label4->Caption(), "0");
  const QRect newBox = BoxOf(Form1->Label4);
  ASSERT_LT(newBox.width(), oldBox.width());
  ASSERT_EQ(newBox.topLeft(), oldBox.topLeft());

  const QImage screen = OnScreen();
  const QImage fresh = Rendered(Client());
  const QRect strip(newBox.right() + 1, oldBox.top(), oldBox.right() - newBox.right(),
                    oldBox.height());
  EXPECT_EQ(CountPixels(screen, strip, IsRed), 0);
  int stale = 0;
  for (int y = strip.top(); y <= strip.bottom(); ++y) {
    for (int x = strip.left(); x <= strip.right(); ++x) {
      if (!Same(screen.pixelColor(x, y), fresh.pixelColor(x, y))) ++stale;
    }
  }
  EXPECT_EQ(stale, 0);
  EXPECT_GT(CountPixels(screen, newBox, IsRed), 0);
}

TEST_F(PaintingTest, ADisabledButtonDoesNotPaintItsCaptionInItsColour) {
  const QColor navy = ToQColor(clNavy);
  const auto navyPixels = [&](TBitBtn* button) {
    const QImage image = Rendered(button->Widget());
    return CountPixels(image, image.rect(), [&](QColor c) { return IsNear(c, navy, 24); });
  };
  const auto shadowPixels = [](TBitBtn* button) {
    const QImage image = Rendered(button->Widget());
    const QColor shadow = ToQColor(clBtnShadow);
    // Inside the bevel, so that only the caption counts.
    return CountPixels(image, image.rect().adjusted(3, 3, -3, -3),
                       [&](QColor c) { return Same(c, shadow); });
  };

  EXPECT_GT(navyPixels(Form1->BitBtn1), 0);
  EXPECT_EQ(navyPixels(Form1->BitBtn2), 0);
  EXPECT_GT(shadowPixels(Form1->BitBtn2), 0) << "no embossed caption";

  Click(Form1->BitBtn1);
  EXPECT_GT(navyPixels(Form1->BitBtn2), 0);
  Click(Form1->BitBtn3);
  EXPECT_EQ(navyPixels(Form1->BitBtn2), 0);
}

// Not a check of its own: a picture of the window in the middle of a series,
// with the result shown, written next to the test for a person to look at.
TEST_F(PaintingTest, SavesAPictureOfTheWindow) {
  Click(Form1->BitBtn1);
  Answer("5");
  clock_.Set(kDraws10x2);
  Answer("7");
  Click(Form1->Edit1);
  Type("42");
  ASSERT_NO_FATAL_FAILURE(ClickAndRepaint(Form1->BitBtn3));
  const QImage screen = OnScreen();
  EXPECT_EQ(screen.size(), Window()->size());
  EXPECT_TRUE(screen.save(QStringLiteral("drill_window.png")));
}

}  // namespace
