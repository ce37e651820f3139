// SPDX-License-Identifier: MIT
#include "tools/iconmaker/board_picture.h"

#include <array>
#include <string_view>

namespace iconmaker {
namespace {

// Board geometry. The frame spans the full width so the sum stays legible at
// 32 pixels; the easel legs below it make the shape read as a school board
// rather than a plain green square.
constexpr int kFrameTop = 3;
constexpr int kFrameHeight = 24;
constexpr int kFrameWidth = 2;

// Chalk glyphs, 5 pixels wide: the largest that fit two lines on the board.
constexpr std::array<std::string_view, 7> kTwo{
    ".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####",
};
constexpr std::array<std::string_view, 5> kTimes{
    "#...#", ".#.#.", "..#..", ".#.#.", "#...#",
};
constexpr std::array<std::string_view, 3> kEquals{
    "#####",
    ".....",
    "#####",
};
constexpr std::array<std::string_view, 7> kFour{
    "...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#.",
};

void DrawEasel(Canvas& c) {
  const int legsTop = kFrameTop + kFrameHeight;
  for (int y = legsTop; y < kIconSize; ++y) {
    const int spread = y - legsTop;
    c.FillRect(6 - spread, y, 2, 1, Colour::Maroon);
    c.FillRect(24 + spread, y, 2, 1, Colour::Maroon);
  }
}

void DrawBoard(Canvas& c) {
  c.FillRect(0, kFrameTop, kIconSize, kFrameHeight, Colour::Maroon);
  // Rounded outer corners.
  c.Clear(0, kFrameTop);
  c.Clear(kIconSize - 1, kFrameTop);
  c.Clear(0, kFrameTop + kFrameHeight - 1);
  c.Clear(kIconSize - 1, kFrameTop + kFrameHeight - 1);
  c.FillRect(kFrameWidth, kFrameTop + kFrameWidth, kIconSize - 2 * kFrameWidth,
             kFrameHeight - 2 * kFrameWidth, Colour::Green);
  // A stick of chalk lying on the bottom rail.
  c.FillRect(22, kFrameTop + kFrameHeight - kFrameWidth, 4, 1, Colour::White);
}

void DrawSum(Canvas& c) {
  // The task in white chalk, its answer in yellow.
  c.Stamp(6, 7, kTwo, Colour::White);
  c.Stamp(13, 8, kTimes, Colour::White);
  c.Stamp(20, 7, kTwo, Colour::White);
  c.Stamp(10, 18, kEquals, Colour::Yellow);
  c.Stamp(17, 16, kFour, Colour::Yellow);
}

}  // namespace

Canvas DrawBoardPicture() {
  Canvas c;
  DrawEasel(c);
  DrawBoard(c);
  DrawSum(c);
  return c;
}

}  // namespace iconmaker
