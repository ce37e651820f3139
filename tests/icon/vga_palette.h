// SPDX-License-Identifier: MIT
// The classic Windows 16-colour palette, written out independently of the
// icon tool so the tests do not check the tool against its own table.
#pragma once

#include <QRgb>
#include <array>

namespace icontest {

inline constexpr std::array<QRgb, 16> kVgaPalette{
    0xFF000000u,  // black
    0xFF800000u,  // maroon
    0xFF008000u,  // green
    0xFF808000u,  // olive
    0xFF000080u,  // navy
    0xFF800080u,  // purple
    0xFF008080u,  // teal
    0xFFC0C0C0u,  // silver
    0xFF808080u,  // grey
    0xFFFF0000u,  // red
    0xFF00FF00u,  // lime
    0xFFFFFF00u,  // yellow
    0xFF0000FFu,  // blue
    0xFFFF00FFu,  // fuchsia
    0xFF00FFFFu,  // aqua
    0xFFFFFFFFu,  // white
};

}  // namespace icontest
