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

void drawEasel(Canvas& c) {
  const int legsTop = kFrameTop + kFrameHeight;
  for (int y = legsTop; y < kIconSize; ++y) {
    const int spread = y - legsTop;
    c.fillRect(6 - spread, y, 2, 1, Colour::Maroon);
    c.fillRect(24 + spread, y, 2, 1, Colour::Maroon);
  }
}

void drawBoard(Canvas& c) {
  c.fillRect(0, kFrameTop, kIconSize, kFrameHeight, Colour::Maroon);
  // Rounded outer corners.
  c.clear(0, kFrameTop);
  c.clear(kIconSize - 1, kFrameTop);
  c.clear(0, kFrameTop + kFrameHeight - 1);
  c.clear(kIconSize - 1, kFrameTop + kFrameHeight - 1);
  c.fillRect(kFrameWidth, kFrameTop + kFrameWidth, kIconSize - 2 * kFrameWidth,
             kFrameHeight - 2 * kFrameWidth, Colour::Green);
  // A stick of chalk lying on the bottom rail.
  c.fillRect(22, kFrameTop + kFrameHeight - kFrameWidth, 4, 1, Colour::White);
}

void drawSum(Canvas& c) {
  // The task in white chalk, its answer in yellow.
  c.stamp(6, 7, kTwo, Colour::White);
  c.stamp(13, 8, kTimes, Colour::White);
  c.stamp(20, 7, kTwo, Colour::White);
  c.stamp(10, 18, kEquals, Colour::Yellow);
  c.stamp(17, 16, kFour, Colour::Yellow);
}

}  // namespace

Canvas drawBoardPicture() {
  Canvas c;
  drawEasel(c);
  drawBoard(c);
  drawSum(c);
  return c;
}

}  // namespace iconmaker
