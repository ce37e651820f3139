// SPDX-License-Identifier: MIT
#include "platform/graphics/colors.h"

#include <QColor>
#include <QGuiApplication>
#include <array>

namespace {

struct NamedColor {
  std::string_view name;
  TColor color;
};

// The plain colours by name; the system colours' names are in their table.
constexpr std::array kPlainColors{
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
};

// A system colour keeps its index in one byte, and a name or an index that
// stood twice would make the lookups below find only the first.
consteval bool SystemColorsAreDistinct() {
  for (std::size_t i = 0; i < std::size(kSystemColors); ++i) {
    if (kSystemColors[i].index < 0 || kSystemColors[i].index > 0xFF) return false;
    for (std::size_t j = 0; j < i; ++j) {
      if (kSystemColors[i].index == kSystemColors[j].index) return false;
      if (kSystemColors[i].name == kSystemColors[j].name) return false;
    }
    for (const NamedColor& plain : kPlainColors) {
      if (plain.name == kSystemColors[i].name) return false;
    }
  }
  return true;
}
static_assert(SystemColorsAreDistinct());

const SystemColorEntry* FindSystemColor(int index) {
  for (const SystemColorEntry& entry : kSystemColors) {
    if (entry.index == index) return &entry;
  }
  return nullptr;
}

QColor ToRgb(TColor color) {
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

}  // namespace

std::optional<TColor> ColorFromName(std::string_view name) {
  for (const NamedColor& plain : kPlainColors) {
    if (plain.name == name) return plain.color;
  }
  for (const SystemColorEntry& entry : kSystemColors) {
    if (entry.name == name) return SystemColor(entry.index);
  }
  return std::nullopt;
}

QColor ToQColor(TColor color) {
  if (!(color & kSystemColorFlag)) return ToRgb(color);
  const SystemColorEntry* entry = FindSystemColor(static_cast<int>(color & 0xFF));
  if (entry == nullptr) return ToRgb(clBlack);
  if (entry->role && qobject_cast<QGuiApplication*>(qApp)) {
    return QGuiApplication::palette().color(QPalette::Active, *entry->role);
  }
  return ToRgb(entry->classic);
}
