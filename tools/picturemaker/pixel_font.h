// SPDX-License-Identifier: MIT
// A 5 x 7 pixel font of the characters a times-table banner needs: the digits,
// the times sign and the equals sign. Drawn in code, so no font file is read.
#pragma once

#include <array>
#include <string_view>

namespace picturemaker {

inline constexpr int kGlyphColumns = 5;
inline constexpr int kGlyphRows = 7;

using Glyph = std::array<std::string_view, kGlyphRows>;

// '#' marks an inked cell. Characters outside the font give a blank glyph.
[[nodiscard]] const Glyph& glyphFor(char c);

}  // namespace picturemaker
