// SPDX-License-Identifier: MIT
// The drill window on a screen whose window pixel spans several output
// pixels, as on a scaled Wayland output: the layout takes the share of the
// output it takes on an X11 screen of that many output pixels per inch, its
// edges on whole window pixels, its fonts asked for at the window size that
// is drawn at the X11 layout's font heights.
#include <QFontInfo>
#include <QScreen>
#include <cmath>
#include <cstdlib>
#include <map>
#include <ostream>
#include <string>

#include "drill_window_fixture.h"

namespace {

struct ControlLayout {
  TRect bounds;
  int fontHeight;
  QFont drawnFont;
};

using WindowLayout = std::map<std::string, ControlLayout>;

struct OutputScaleCase {
  const char* name;
  PixelScale scale;
  // The resolution of the X11 screen whose layout the scaled one must match.
  int x11PixelsPerInch;
};

const OutputScaleCase kScales[] = {
    {"Scale1", {1, 1}, 96},
    // 120 px/inch, the stored resolution: the layout is not rescaled, only
    // brought to window pixels.
    {"Scale1Point25", {5, 4}, 120},
    {"Scale1Point5", {3, 2}, 144},
    {"Scale2", {2, 1}, 192},
};

void PrintTo(const OutputScaleCase& c, std::ostream* out) { *out << c.name; }

// The size in window pixels a Qt font is asked for at.
double RequestedPixels(const QFont& font) {
  if (font.pixelSize() > 0) return font.pixelSize();
  return font.pointSizeF() * QGuiApplication::primaryScreen()->logicalDotsPerInchY() / 72;
}

class OutputScaleTest : public DrillWindowTest,
                        public testing::WithParamInterface<OutputScaleCase> {
 protected:
  // Each test builds its windows itself, on screens of its choosing.
  void SetUp() override {}

  WindowLayout BuildOn(int pixelsPerInch, PixelScale scale) {
    if (Form1) DrillWindowTest::TearDown();
    screen_.SetPixelsPerInch(pixelsPerInch);
    screen_.SetOutputScale(scale);
    DrillWindowTest::SetUp();
    WindowLayout layout;
    for (const TControl* control : Form1->Controls()) {
      // The background is laid out with the window, apart.
      if (control == Form1->Image1) continue;
      layout[control->Name()] = {control->BoundsRect(), control->Font().Height(),
                                 control->Font().ToQFont()};
    }
    return layout;
  }
};

// Each edge times the scale within 2 output pixels of the X11 layout's: the
// scaled layout rounds once more, to whole window pixels, and the labels
// measure their texts in fonts of the window size.
TEST_P(OutputScaleTest, TheLayoutCoversTheOutputAsOnX11) {
  const OutputScaleCase& c = GetParam();
  const WindowLayout x11 = BuildOn(c.x11PixelsPerInch, {});
  const WindowLayout scaled = BuildOn(96, c.scale);
  ASSERT_EQ(scaled.size(), x11.size());
  for (const auto& [name, onX11] : x11) {
    SCOPED_TRACE(name);
    const ControlLayout& shown = scaled.at(name);
    const auto near = [&](int windowEdge, int x11Edge) {
      return std::abs(windowEdge * c.scale.Value() - x11Edge) <= 2;
    };
    EXPECT_TRUE(near(shown.bounds.Left, onX11.bounds.Left) &&
                near(shown.bounds.Top, onX11.bounds.Top) &&
                near(shown.bounds.Right, onX11.bounds.Right) &&
                near(shown.bounds.Bottom, onX11.bounds.Bottom))
        << shown.bounds.Left << "," << shown.bounds.Top << " - " << shown.bounds.Right << ","
        << shown.bounds.Bottom << " times " << c.scale.Value() << " against " << onX11.bounds.Left
        << "," << onX11.bounds.Top << " - " << onX11.bounds.Right << "," << onX11.bounds.Bottom;
    // The fonts are the X11 layout's, drawn at their heights in output pixels.
    EXPECT_EQ(shown.fontHeight, onX11.fontHeight);
    EXPECT_DOUBLE_EQ(RequestedPixels(shown.drawnFont) * c.scale.Value(),
                     RequestedPixels(onX11.drawnFont));
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, OutputScaleTest, testing::ValuesIn(kScales),
                         [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
