// SPDX-License-Identifier: MIT
// The drill window on a Wayland output at a scale of 2, where Qt draws every
// window pixel as 2 x 2 device pixels: the labels' glyphs are drawn at the
// device's resolution, as on an X11 screen of 192 px/inch, and the
// photograph takes each device pixel's source pixel by the centre rule,
// whatever part of it is repainted.
//
// The test screen has a device pixel ratio of 2, so that Qt chooses its
// fonts' hinting as it does on such an output. Its backing store stays in
// window pixels while Qt's own scaling is off, so the window is rendered
// into images of device pixels, the way Qt renders it into a scaled
// output's buffer.
#include <QPainter>
#include <QRegion>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>

#include "../window/drill_window_fixture.h"
#include "../window/pixels.h"
#include "platform/controls/image.h"
#include "platform/controls/label.h"
#include "platform/graphics/pictures/jpeg_image.h"

namespace {

constexpr int kDeviceRatio = 2;
// A colour nothing in the window paints.
constexpr QRgb kUntouched = 0xFF010203;

QRect BoxOf(const TControl* control) {
  return {control->Left(), control->Top(), control->Width(), control->Height()};
}

QRect InDevicePixels(const QRect& rect) {
  return {rect.topLeft() * kDeviceRatio, rect.size() * kDeviceRatio};
}

class ScaledOutputTest : public DrillWindowTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(qApp->devicePixelRatio(), kDeviceRatio) << "not on the test screen of ratio 2";
    ASSERT_NO_FATAL_FAILURE(BuildOn(96, {kDeviceRatio, 1}));
  }

  void BuildOn(int pixelsPerInch, PixelScale scale) {
    if (Form1) DrillWindowTest::TearDown();
    screen_.SetPixelsPerInch(pixelsPerInch);
    screen_.SetOutputScale(scale);
    DrillWindowTest::SetUp();
  }

  // Everything but `shown` hidden.
  static void ShowOnly(std::initializer_list<const TControl*> shown) {
    for (TControl* control : Form1->Controls()) {
      control->SetVisible(std::find(shown.begin(), shown.end(), control) != shown.end());
    }
  }

  // The client surface, or the part `update` of it, in device pixels.
  static QImage Rendered(const QRegion& update = {}) {
    QWidget* surface = Form1->ClientWidget();
    QImage image(surface->size() * kDeviceRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(kDeviceRatio);
    image.fill(kUntouched);
    const QRegion part = update.isEmpty() ? QRegion(surface->rect()) : update & surface->rect();
    // Qt puts the part's top left corner at the offset given.
    surface->render(&image, part.boundingRect().topLeft(), part);
    image.setDevicePixelRatio(1);
    return image;
  }
};

// The first pixel of `shown` farther from `expected`'s than antialiasing
// drawn along a slightly different path strays (glyphs too large for Qt's
// glyph cache are filled as outlines); a pixel's shift or an enlarged
// drawing of a smaller glyph is far off.
std::optional<QPoint> FirstPixelApart(const QImage& shown, const QImage& expected) {
  for (int y = 0; y < expected.height(); ++y) {
    for (int x = 0; x < expected.width(); ++x) {
      if (!IsNear(shown.pixelColor(x, y), expected.pixelColor(x, y), 16)) return QPoint(x, y);
    }
  }
  return std::nullopt;
}

// The labels are laid out as on X11 at 192 px/inch, and at a ratio of 2 Qt
// draws them into the device's own pixels: each shows the pixels it shows
// there. One at a time, over a plain window colour.
TEST_F(ScaledOutputTest, LabelsShowThePixelsTheyShowOnX11AtTwiceTheResolution) {
  const TColor windowColour = RGBColor(0, 96, 0);
  std::map<std::string, QImage> onX11;
  ASSERT_NO_FATAL_FAILURE(BuildOn(192, {}));
  for (TControl* control : Form1->Controls()) {
    auto* label = dynamic_cast<TLabel*>(control);
    if (!label || !label->Transparent()) continue;
    QImage picture(label->Width(), label->Height(), QImage::Format_RGB32);
    picture.fill(ToQColor(windowColour));
    QPainter painter(&picture);
    label->Paint(painter);
    onX11[label->Name()] = picture;
  }
  ASSERT_FALSE(onX11.empty());

  ASSERT_NO_FATAL_FAILURE(BuildOn(96, {kDeviceRatio, 1}));
  Form1->SetColor(windowColour);
  for (const auto& [name, expected] : onX11) {
    SCOPED_TRACE(name);
    const auto* label = dynamic_cast<TControl*>(Form1->FindComponent(name));
    ShowOnly({label});
    const QRect box = InDevicePixels(BoxOf(label));
    // The boxes differ by the rounding to whole window pixels at most.
    ASSERT_LE(std::abs(box.width() - expected.width()), 1);
    ASSERT_LE(std::abs(box.height() - expected.height()), 1);
    const QSize common = box.size().boundedTo(expected.size());
    const auto apart = FirstPixelApart(Rendered().copy(QRect(box.topLeft(), common)),
                                       expected.copy(QRect({0, 0}, common)));
    EXPECT_FALSE(apart) << "at " << apart->x() << "," << apart->y();
  }
}

class ScaledPhotographTest : public ScaledOutputTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ScaledOutputTest::SetUp());
    ShowOnly({Form1->Image1});
    whole_ = Rendered();  // decodes the photograph
    auto* jpeg = dynamic_cast<TJPEGImage*>(Form1->Image1->Picture().Graphic());
    ASSERT_TRUE(jpeg && jpeg->Bitmap());
    photo_ = jpeg->Bitmap()->Image().convertToFormat(QImage::Format_RGB32);
  }

  QImage whole_;
  QImage photo_;
};

TEST_F(ScaledPhotographTest, EachDevicePixelTakesTheSourcePixelUnderItsCentre) {
  const QRect box = InDevicePixels(BoxOf(Form1->Image1));
  ASSERT_EQ(box.topLeft(), QPoint(0, 0));
  ASSERT_EQ(whole_.size(), box.size());
  // Source pixel s covers device pixel i of n where s <= (i + 1/2) * S / n < s + 1.
  const auto source = [](int i, int sourceLength, int deviceLength) {
    return static_cast<int>((2 * std::int64_t{i} + 1) * sourceLength / (2 * deviceLength));
  };
  for (int y = 0; y < box.height(); ++y) {
    const int sy = source(y, photo_.height(), box.height());
    for (int x = 0; x < box.width(); ++x) {
      ASSERT_EQ(whole_.pixel(x, y), photo_.pixel(source(x, photo_.width(), box.width()), sy))
          << "device pixel " << x << "," << y;
    }
  }
}

// As when a window over the drill's goes away: the part repainted shows what
// the whole showed, to the device pixel, and nothing around it is touched.
TEST_F(ScaledPhotographTest, APartRepaintedShowsWhatTheWholeShows) {
  const QSize size = Form1->ClientWidget()->size();
  std::mt19937 random(3);
  const auto upTo = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  for (int i = 0; i < 12; ++i) {
    const QRect update(upTo(size.width()), upTo(size.height()), 1 + upTo(300), 1 + upTo(200));
    const QImage part = Rendered(update);
    const QRect repainted = InDevicePixels(update & QRect({0, 0}, size));
    for (int y = 0; y < part.height(); ++y) {
      for (int x = 0; x < part.width(); ++x) {
        const QRgb expected = repainted.contains(x, y) ? whole_.pixel(x, y) : kUntouched;
        ASSERT_EQ(part.pixel(x, y), expected)
            << "repainting " << update.x() << "," << update.y() << " " << update.width() << "x"
            << update.height() << ": device pixel " << x << "," << y;
      }
    }
  }
}

}  // namespace
