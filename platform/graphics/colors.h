// SPDX-License-Identifier: MIT
// TColor: a colour as the window description names it. Plain colours are RGB
// values; system colours are an index into the desktop's colour scheme,
// resolved only when painting, so they follow the scheme at run time.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

class QColor;

using TColor = std::uint32_t;

// System colours carry this flag with the scheme's index in the low byte.
inline constexpr TColor kSystemColorFlag = 0x80000000u;

constexpr TColor RGBColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return TColor{r} | (TColor{g} << 8) | (TColor{b} << 16);
}
constexpr TColor SystemColor(int index) { return kSystemColorFlag | static_cast<TColor>(index); }

inline constexpr TColor clBlack = RGBColor(0, 0, 0);
inline constexpr TColor clMaroon = RGBColor(128, 0, 0);
inline constexpr TColor clNavy = RGBColor(0, 0, 128);
inline constexpr TColor clRed = RGBColor(255, 0, 0);
inline constexpr TColor clBlue = RGBColor(0, 0, 255);
inline constexpr TColor clWhite = RGBColor(255, 255, 255);

inline constexpr TColor clScrollBar = SystemColor(0);
inline constexpr TColor clWindow = SystemColor(5);
inline constexpr TColor clWindowFrame = SystemColor(6);
inline constexpr TColor clWindowText = SystemColor(8);
inline constexpr TColor clInactiveBorder = SystemColor(11);
inline constexpr TColor clBtnFace = SystemColor(15);
inline constexpr TColor clBtnShadow = SystemColor(16);
inline constexpr TColor clBtnText = SystemColor(18);
inline constexpr TColor clBtnHighlight = SystemColor(20);

// The colour a name in the window description stands for ("clRed").
std::optional<TColor> ColorFromName(std::string_view name);

// The colour to paint with now: system colours from the desktop's palette
// where Qt has a matching role, else the classic scheme's fixed value.
QColor ToQColor(TColor color);
