// SPDX-License-Identifier: MIT
// The arithmetic behind the window's geometry, without a window: rounding to
// the nearest integer with halves away from zero, rectangles scaled through
// their edges, font heights scaled through whole points, and which scroll
// bars a client area needs.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>

#include "platform/forms/scaling_rules.h"
#include "platform/forms/scroll_layout.h"

static void PrintTo(const TRect& rect, std::ostream* out) {
  *out << rect.Left << "," << rect.Top << " - " << rect.Right << "," << rect.Bottom;
}

namespace {

struct MulDivRow {
  int number, numerator, denominator;
  int expected;
};

const MulDivRow kMulDiv[] = {
    // Halves go away from zero, on both sides of it.
    {1, 1, 2, 1},
    {-1, 1, 2, -1},
    {1, -1, 2, -1},
    {3, 1, 2, 2},
    {-3, 1, 2, -2},
    {5, 1, 2, 3},
    {-5, 1, 2, -3},
    {1305 * 29, 1, 36, 1051},  // 1051.25
    // Just short of a half, and just past it.
    {24999, 1, 10000, 2},
    {-24999, 1, 10000, -2},
    {25001, 1, 10000, 3},
    {-25001, 1, 10000, -3},
    {INT_MAX, 1, 858993459, 2},  // 2.4999999994
    {0, 29, 36, 0},
    {7, 0, 36, 0},
    // Products beyond what a float or a double holds exactly. 2^24 + 1 is
    // 2^24 as a float, whose half would round to 8388608.
    {16777217, 1, 2, 8388609},
    {-16777217, 1, 2, -8388609},
    // An exact half, 808143096.5, whose 61-bit product a double rounds down
    // to just below the half.
    {1616286193, 848914783, 1697829566, 808143097},
    {-1616286193, 848914783, 1697829566, -808143097},
    // The extremes come back unchanged through a ratio of one.
    {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
    {INT_MIN, INT_MAX, INT_MAX, INT_MIN},
    {INT_MIN, 1, 2, -1073741824},
};

TEST(MulDivRoundTest, RoundsToTheNearestWithHalvesAwayFromZero) {
  for (const MulDivRow& row : kMulDiv) {
    SCOPED_TRACE(testing::Message()
                 << row.number << " * " << row.numerator << " / " << row.denominator);
    EXPECT_EQ(MulDivRound(row.number, row.numerator, row.denominator), row.expected);
  }
}

// Edges are scaled, not sizes: the width is what lies between the scaled
// edges, which keeps neighbours that touch touching.
TEST(ScaleRectEdgesTest, ScalesTheFourEdges) {
  struct Row {
    TRect rect;
    int numerator, denominator;
    TRect expected;
  };
  const Row rows[] = {
      // Edit1 at 29/36: N(164 * 29 / 36) would be 132; between the edges it is 133.
      {{440, 219, 604, 278}, 29, 36, {354, 176, 487, 224}},
      // Image2: its right edge 1305 goes to 1051.
      {{528, 0, 1305, 65}, 29, 36, {425, 0, 1051, 52}},
      {{528, 0, 1305, 65}, 58, 36, {851, 0, 2103, 105}},
      {{10, 20, 30, 40}, 36, 36, {10, 20, 30, 40}},
      {{-10, -3, 5, 3}, 1, 2, {-5, -2, 3, 2}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.rect));
    EXPECT_EQ(ScaleRectEdges(row.rect, row.numerator, row.denominator), row.expected);
  }

  // Two boxes side by side, and one below: scaled, they still touch.
  const TRect left{13, 7, 50, 29}, right{50, 7, 91, 29}, below{13, 29, 50, 41};
  for (const int measured : {25, 29, 31, 43, 58}) {
    SCOPED_TRACE(measured);
    EXPECT_EQ(ScaleRectEdges(left, measured, 36).Right, ScaleRectEdges(right, measured, 36).Left);
    EXPECT_EQ(ScaleRectEdges(left, measured, 36).Bottom, ScaleRectEdges(below, measured, 36).Top);
  }
}

struct FontRow {
  int height, pixelsPerInch, numerator, denominator;
  int expected;
};

const FontRow kFonts[] = {
    // Label2 at 96 px/inch, 29/36: 43 px is 32.25 pt, so 32 pt; 32 * 29/36
    // gives 26 pt; 26 pt is 34.67 px, so -35.
    {-43, 96, 29, 36, -35},
    {-38, 96, 29, 36, -31},
    {-15, 96, 29, 36, -12},
    {-77, 192, 58, 36, -125},
    {-33, 192, 58, 36, -51},
    {-26, 120, 31, 36, -23},
    // A positive height is a cell height; the sign is kept.
    {43, 96, 29, 36, 35},
    {0, 96, 29, 36, 0},
    // Through a ratio of one a height comes back only if it is a whole
    // number of points away from one: -43 at 120 is 25.8 pt, 26 pt is
    // 43.3 px. -26 is 15.6 pt, and 16 pt is 26.7 px: it comes back as -27.
    // That is why an unscaled layout must not be sent through this at all.
    {-43, 120, 36, 36, -43},
    {-38, 120, 36, 36, -38},
    {-26, 120, 36, 36, -27},
    // Halves in each of the three steps go away from zero.
    {-5, 144, 36, 36, -6},  // 2.5 pt
    {-5, 72, 1, 2, -3},     // 5 pt halved
    {5, 72, 1, 2, 3},
    {-1, 108, 36, 36, -2},  // 1 pt is 1.5 px
};

TEST(ScaleFontHeightTest, ScalesThroughWholePoints) {
  for (const FontRow& row : kFonts) {
    SCOPED_TRACE(testing::Message() << row.height << " at " << row.pixelsPerInch << " by "
                                    << row.numerator << "/" << row.denominator);
    EXPECT_EQ(ScaleFontHeight(row.height, row.pixelsPerInch, row.numerator, row.denominator),
              row.expected);
  }
}

struct BarsRow {
  const char* name;
  int width, height, horizontalExtent, verticalExtent;
  bool horizontal, vertical;
};

// Bars 14 pixels thick, extents of 1051 x 523.
const BarsRow kBars[] = {
    {"RoomForAll", 1366, 768, 1051, 523, false, false},
    {"ExactFit", 1051, 523, 1051, 523, false, false},
    {"OnePixelNarrow", 1050, 768, 1051, 523, true, false},
    {"OnePixelLow", 1366, 522, 1051, 523, false, true},
    {"Both", 640, 480, 1051, 523, true, true},
    // The horizontal bar takes room from the height, which then needs a bar.
    {"HorizontalBringsVertical", 800, 530, 1051, 523, true, true},
    {"HorizontalLeavesRoom", 800, 537, 1051, 523, true, false},
    // And the vertical bar takes room from the width.
    {"VerticalBringsHorizontal", 1060, 500, 1051, 523, true, true},
    {"VerticalLeavesRoom", 1065, 500, 1051, 523, false, true},
    {"NothingToShow", 100, 100, 0, 0, false, false},
};

void PrintTo(const BarsRow& row, std::ostream* out) { *out << row.name; }

class ScrollBarsTest : public testing::TestWithParam<BarsRow> {};

TEST_P(ScrollBarsTest, ShowsABarWhereTheClientAreaIsSmallerThanTheExtent) {
  const BarsRow& row = GetParam();
  const ScrollLayout layout =
      DecideScrollBars(row.width, row.height, row.horizontalExtent, row.verticalExtent, 14, 14);
  EXPECT_EQ(layout.horizontal, row.horizontal);
  EXPECT_EQ(layout.vertical, row.vertical);
  EXPECT_EQ(layout.clientWidth, row.width - (row.vertical ? 14 : 0));
  EXPECT_EQ(layout.clientHeight, row.height - (row.horizontal ? 14 : 0));
}

INSTANTIATE_TEST_SUITE_P(Rows, ScrollBarsTest, testing::ValuesIn(kBars),
                         [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
