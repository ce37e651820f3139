// SPDX-License-Identifier: MIT
// TColor: a colour as the window description names it. Plain colours are RGB
// values; system colours are an index into the desktop's colour scheme,
// resolved only when painting, so they follow the scheme at run time.
#pragma once

#include <QPalette>
#include <cstdint>
#include <optional>
#include <string_view>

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

// The desktop scheme's colours the window description can name. Each has
// its index in the scheme, the role of Qt's palette that follows the desktop
// where Qt has one, and its value in the classic scheme for where Qt has none
// (or there is no application to ask).
struct SystemColorEntry {
  int index;
  std::string_view name;
  std::optional<QPalette::ColorRole> role;
  TColor classic;
};

inline constexpr SystemColorEntry kSystemColors[] = {
    {0, "clScrollBar", std::nullopt, RGBColor(212, 208, 200)},
    {5, "clWindow", QPalette::Base, RGBColor(255, 255, 255)},
    {6, "clWindowFrame", QPalette::Shadow, RGBColor(0, 0, 0)},
    {8, "clWindowText", QPalette::Text, RGBColor(0, 0, 0)},
    {11, "clInactiveBorder", std::nullopt, RGBColor(212, 208, 200)},
    {15, "clBtnFace", QPalette::Button, RGBColor(212, 208, 200)},
    {16, "clBtnShadow", QPalette::Dark, RGBColor(128, 128, 128)},
    {18, "clBtnText", QPalette::ButtonText, RGBColor(0, 0, 0)},
    {20, "clBtnHighlight", QPalette::Light, RGBColor(255, 255, 255)},
};

// The system colour of that name in the table; a name not there does not
// compile.
consteval TColor SystemColorNamed(std::string_view name) {
  for (const SystemColorEntry& entry : kSystemColors) {
    if (entry.name == name) return SystemColor(entry.index);
  }
  throw "no system colour of that name";
}

inline constexpr TColor clScrollBar = SystemColorNamed("clScrollBar");
inline constexpr TColor clWindow = SystemColorNamed("clWindow");
inline constexpr TColor clWindowFrame = SystemColorNamed("clWindowFrame");
inline constexpr TColor clWindowText = SystemColorNamed("clWindowText");
inline constexpr TColor clInactiveBorder = SystemColorNamed("clInactiveBorder");
inline constexpr TColor clBtnFace = SystemColorNamed("clBtnFace");
inline constexpr TColor clBtnShadow = SystemColorNamed("clBtnShadow");
inline constexpr TColor clBtnText = SystemColorNamed("clBtnText");
inline constexpr TColor clBtnHighlight = SystemColorNamed("clBtnHighlight");

// The colour a name in the window description stands for ("clRed").
std::optional<TColor> ColorFromName(std::string_view name);

// The colour to paint with now: system colours from the desktop's palette
// where Qt has a matching role, else the classic scheme's fixed value (black
// for an index outside the table).
QColor ToQColor(TColor color);
