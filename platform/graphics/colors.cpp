// SPDX-License-Identifier: MIT
#include "platform/graphics/colors.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>
#include <array>
#include <utility>

namespace {

struct NamedColor {
  std::string_view name;
  TColor color;
};

constexpr std::array kNamedColors{
    NamedColor{"clBlack", clBlack},
    NamedColor{"clMaroon", clMaroon},
    NamedColor{"clGreen", RGBColor(0, 128, 0)},
    NamedColor{"clOlive", RGBColor(128, 128, 0)},
    NamedColor{"clNavy", clNavy},
    NamedColor{"clPurple", RGBColor(128, 0, 128)},
    NamedColor{"clTeal", RGBColor(0, 128, 128)},
    NamedColor{"clGray", RGBColor(128, 128, 128)},
    NamedColor{"clSilver", RGBColor(192, 192, 192)},
    NamedColor{"clRed", clRed},
    NamedColor{"clLime", RGBColor(0, 255, 0)},
    NamedColor{"clYellow", RGBColor(255, 255, 0)},
    NamedColor{"clBlue", clBlue},
    NamedColor{"clFuchsia", RGBColor(255, 0, 255)},
    NamedColor{"clAqua", RGBColor(0, 255, 255)},
    NamedColor{"clWhite", clWhite},
    NamedColor{"clScrollBar", clScrollBar},
    NamedColor{"clWindow", clWindow},
    NamedColor{"clWindowFrame", clWindowFrame},
    NamedColor{"clWindowText", clWindowText},
    NamedColor{"clInactiveBorder", clInactiveBorder},
    NamedColor{"clBtnFace", clBtnFace},
    NamedColor{"clBtnShadow", clBtnShadow},
    NamedColor{"clBtnText", clBtnText},
    NamedColor{"clBtnHighlight", clBtnHighlight},
};

// The classic desktop scheme, for indexes Qt's palette has no role for.
QColor ClassicSystemColor(int index) {
  switch (index) {
    case 0:   // scroll bar
    case 11:  // inactive border
    case 15:  // button face
      return QColor(212, 208, 200);
    case 5:   // window
    case 20:  // button highlight
      return QColor(255, 255, 255);
    case 16:  // button shadow
      return QColor(128, 128, 128);
    default:  // frames and texts
      return QColor(0, 0, 0);
  }
}

std::optional<QPalette::ColorRole> PaletteRole(int index) {
  switch (index) {
    case 5:
      return QPalette::Base;
    case 8:
      return QPalette::Text;
    case 15:
      return QPalette::Button;
    case 16:
      return QPalette::Dark;
    case 18:
      return QPalette::ButtonText;
    case 20:
      return QPalette::Light;
    case 6:
      return QPalette::Shadow;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<TColor> ColorFromName(std::string_view name) {
  for (const auto& named : kNamedColors) {
    if (named.name == name) return named.color;
  }
  return std::nullopt;
}

QColor ToQColor(TColor color) {
  if (color & kSystemColorFlag) {
    const int index = static_cast<int>(color & 0xFF);
    if (const auto role = PaletteRole(index); role && qobject_cast<QGuiApplication*>(qApp)) {
      return QGuiApplication::palette().color(QPalette::Active, *role);
    }
    return ClassicSystemColor(index);
  }
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}
