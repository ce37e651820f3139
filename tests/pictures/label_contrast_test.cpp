// SPDX-License-Identifier: MIT
// Every transparent label must stay readable on the background photograph:
// a contrast ratio of at least 3:1 (WCAG relative luminance) between the
// label's text colour and the mean colour of the photograph beneath its
// rectangle, on the screens the drill is used on.
//
// Self-contained model of the window: the label rectangles come from the
// window description's design pixels (120 px/inch), scaled by m/36 with edges
// rounded half away from zero; the photograph is stretched, nearest neighbour,
// over the client area, or over the scrollable area when the layout is wider
// (a horizontal scroll bar of 17 pixels then takes from the client height).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "tests/pictures/contrast.h"
#include "tests/pictures/decode_jpeg.h"
#include "tests/pictures/jpeg_markers.h"

namespace {

struct Colour {
  int r, g, b;
};
constexpr Colour kWhite{255, 255, 255};
constexpr Colour kRed{255, 0, 0};

struct Label {
  const char* name;
  int left, top, width, height;  // design pixels
  Colour colour;
};

// Widths are those of the widest text each label shows: the factors up to
// "10", and the empty result labels with two digits of their font.
constexpr Label kLabels[] = {
    {"Label1", 325, 202, 52, 82, kWhite},   {"Label2", 242, 203, 52, 60, kRed},
    {"Label3", 142, 192, 34, 80, kWhite},   {"Label4", 51, 211, 52, 60, kRed},
    {"Label5", 290, 573, 580, 40, kWhite},  {"Label6", 451, 613, 457, 38, kWhite},
    {"Label7", 19, 363, 215, 39, kRed},     {"Label8", 272, 355, 40, 45, kWhite},
    {"Label9", 16, 422, 303, 39, kRed},     {"Label10", 328, 422, 40, 45, kWhite},
    {"Label11", 298, 515, 204, 45, kWhite}, {"Label12", 539, 496, 70, 80, kRed},
};

struct Screen {
  const char* name;
  int clientWidth, clientHeight;  // maximised, below the title bar and frame
  int m;                          // measured height of "0": 36 at 120 px/inch, 29 at 96
};

constexpr Screen kScreens[] = {
    {"1920x1080@120", 1920, 1061, 36},
    {"1920x1080@96", 1920, 1061, 29},
    {"1024x768@120", 1024, 749, 36},
    {"1024x768@96", 1024, 749, 29},
};

constexpr int kScrollBar = 17;
constexpr int kLayoutRight = 1305;  // right edge of the banner box
constexpr int kLayoutBottom = 651;  // bottom of the lowest credit line

int scaled(int design, int m) { return static_cast<int>(std::lround(design * m / 36.0)); }

class LabelContrast : public testing::TestWithParam<Label> {
 protected:
  static void SetUpTestSuite() {
    photo_ = picturetest::decodeJpeg(
        picturetest::readFile((std::string(DORVELIK_ASSETS_DIR) + "/background.jpg").c_str()));
  }

  // Luminance of the mean colour under the label's rectangle on `screen`.
  static double backgroundLuminance(const Label& label, const Screen& screen) {
    const int layoutRight = scaled(kLayoutRight, screen.m);
    const bool scrolls = layoutRight > screen.clientWidth;
    const int width = std::max(screen.clientWidth, layoutRight);
    const int height =
        std::max(screen.clientHeight - (scrolls ? kScrollBar : 0), scaled(kLayoutBottom, screen.m));
    const int left = scaled(label.left, screen.m);
    const int top = scaled(label.top, screen.m);
    const int right = scaled(label.left + label.width, screen.m);
    const int bottom = scaled(label.top + label.height, screen.m);
    double sum[3] = {0, 0, 0};
    for (int y = top; y < bottom; ++y) {
      const int sy = y * photo_.height / height;
      for (int x = left; x < right; ++x) {
        const int sx = x * photo_.width / width;
        const std::uint8_t* p = &photo_.rgb[(static_cast<std::size_t>(sy) * photo_.width + sx) * 3];
        for (int c = 0; c < 3; ++c) {
          sum[c] += p[c];
        }
      }
    }
    const double n = static_cast<double>(right - left) * (bottom - top);
    return picturetest::Luminance(sum[0] / n, sum[1] / n, sum[2] / n);
  }

  static inline picturetest::DecodedPicture photo_;
};

TEST_P(LabelContrast, TextStandsOutFromThePhotographBeneath) {
  ASSERT_EQ(photo_.width, 800) << "background.jpg did not decode";
  const Label& label = GetParam();
  const double text = picturetest::Luminance(label.colour.r, label.colour.g, label.colour.b);
  std::string line = std::string(label.name) + (label.colour.g == 0 ? " (red):" : " (white):");
  double worst = 100;
  for (const Screen& screen : kScreens) {
    const double ratio = picturetest::ContrastRatio(text, backgroundLuminance(label, screen));
    char cell[64];
    std::snprintf(cell, sizeof cell, "  %s %.2f", screen.name, ratio);
    line += cell;
    worst = std::min(worst, ratio);
    EXPECT_GE(ratio, 3.0) << label.name << " on " << screen.name;
  }
  std::printf("%s  worst %.2f\n", line.c_str(), worst);
}

INSTANTIATE_TEST_SUITE_P(Background, LabelContrast, testing::ValuesIn(kLabels),
                         [](const testing::TestParamInfo<Label>& row) {
                           return std::string(row.param.name);
                         });

}  // namespace
