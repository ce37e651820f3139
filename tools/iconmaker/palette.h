// SPDX-License-Identifier: MIT
// The classic 16-colour palette of 4-bit Windows bitmaps, in its usual order.
// The icon is stored with exactly this palette, so a pixel is simply an index
// into it; the enum names the indices so drawing code reads as colours.
#pragma once

#include <array>
#include <cstdint>

namespace iconmaker {

enum class Colour : std::uint8_t {
  Black,
  Maroon,
  Green,
  Olive,
  Navy,
  Purple,
  Teal,
  Silver,
  Grey,
  Red,
  Lime,
  Yellow,
  Blue,
  Fuchsia,
  Aqua,
  White,
};

struct Rgb {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
};

inline constexpr std::size_t kPaletteSize = 16;

// Indexed by the numeric value of Colour.
inline constexpr std::array<Rgb, kPaletteSize> kPalette{{
    {0, 0, 0},
    {128, 0, 0},
    {0, 128, 0},
    {128, 128, 0},
    {0, 0, 128},
    {128, 0, 128},
    {0, 128, 128},
    {192, 192, 192},
    {128, 128, 128},
    {255, 0, 0},
    {0, 255, 0},
    {255, 255, 0},
    {0, 0, 255},
    {255, 0, 255},
    {0, 255, 255},
    {255, 255, 255},
}};

}  // namespace iconmaker
