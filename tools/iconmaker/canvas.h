// SPDX-License-Identifier: MIT
// A 32 x 32 paletted drawing surface with a transparency mask.
// Every pixel starts transparent; painting a pixel makes it opaque. Drawing
// outside the surface is clipped silently, so shapes may be placed near the
// edges without each caller checking bounds.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "tools/iconmaker/palette.h"

namespace iconmaker {

inline constexpr int kIconSize = 32;

class Canvas {
 public:
  // The colour at (x, y), with (0, 0) the top-left corner; nullopt where the
  // pixel is transparent or outside the surface.
  [[nodiscard]] std::optional<Colour> At(int x, int y) const;

  void Plot(int x, int y, Colour colour);
  void Clear(int x, int y);
  void FillRect(int left, int top, int width, int height, Colour colour);

  // Paints a bitmap given as rows of text: '#' paints `colour`, anything else
  // leaves the pixel as it is. Lets glyphs be written down legibly.
  void Stamp(int left, int top, std::span<const std::string_view> rows, Colour colour);

 private:
  static bool Inside(int x, int y) { return x >= 0 && y >= 0 && x < kIconSize && y < kIconSize; }

  std::array<std::array<std::optional<Colour>, kIconSize>, kIconSize> pixels_{};
};

}  // namespace iconmaker
